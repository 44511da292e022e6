#pragma once
// Starts the built `shardline` executable as a child process (no shell in between), headless
// even where a display exists (unless `keepDisplay`: a windowed run's tests) and with no audio
// device, its output going to two files.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// The child's pid, or -1 when it could not be started.
inline pid_t startShardline(const std::vector<std::string>& args,
                            const std::filesystem::path& outFile,
                            const std::filesystem::path& errFile, bool keepDisplay = false) {
  static const std::string binary = SHARDLINE_BINARY_DIR "/src/shardline";
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    if (!keepDisplay) {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

}  // namespace test_support
