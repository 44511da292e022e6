#include "platform/services/SystemUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "platform/services/UrlFilter.h"

extern char** environ;

namespace platform {

SystemUrlOpener::SystemUrlOpener(LogFn log, std::string command)
    : log_(std::move(log)), command_(std::move(command)) {}

SystemUrlOpener::~SystemUrlOpener() {
  update();
}

bool SystemUrlOpener::open(const std::string& url) {
  const std::string why = UrlFilter::refusal(url);
  if (!why.empty()) {
    if (log_) log_("UrlOpener: refused '" + UrlFilter::printable(url) + "': " + why);
    return false;
  }
#ifdef __EMSCRIPTEN__
  // No programs can be started from a browser or node (the browser's opener is BrowserUrlOpener).
  if (log_) log_("UrlOpener: cannot run " + command_ + " here");
  return false;
#else
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener gets no terminal input and its chatter does not reach the game's output.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // Nothing else the game holds open (the settings store, sockets, files) reaches the opener.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  std::string program = command_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, command_.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (log_) log_("UrlOpener: could not run " + command_ + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
#endif
}

void SystemUrlOpener::update() {
#ifndef __EMSCRIPTEN__
  for (auto it = children_.begin(); it != children_.end();) {
    int status = 0;
    const pid_t done = waitpid(*it, &status, WNOHANG);
    if (done == 0) {
      ++it;
      continue;
    }
    if (done == *it && WIFEXITED(status) && WEXITSTATUS(status) != 0 && log_) {
      log_("UrlOpener: " + command_ + " failed with exit status " +
           std::to_string(WEXITSTATUS(status)));
    }
    it = children_.erase(it);  // finished (or not our child any more)
  }
#endif
}

}  // namespace platform
