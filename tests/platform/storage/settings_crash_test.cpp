#include "platform/storage/Settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "TempDir.h"

namespace {

using platform::Settings;

constexpr int kKeys = 20;

std::string key(int i) {
  return "key" + std::to_string(i);
}

// The child: commits the counter and kKeys copies of it, as fast as it can, and reports each
// committed value on `out` once commit() has returned.
[[noreturn]] void runWriter(const std::filesystem::path& file, int out) {
  Settings s(file, [](const std::string&) {});
  for (int counter = s.getInt("counter") + 1;; ++counter) {
    s.setInt("counter", counter);
    for (int i = 0; i < kKeys; ++i) s.setInt(key(i), counter);
    if (!s.commit()) _exit(3);
    if (write(out, &counter, sizeof counter) != sizeof counter) _exit(4);
  }
}

TEST(SettingsCrash, KilledWriterLosesNoCommitAndLeavesASoundFile) {
  storage_test::TempDir dir;
  const auto file = dir / "settings.db";
  int previous = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      runWriter(file, fds[1]);
    }
    close(fds[1]);

    // Let it commit a little, then kill it at a different moment each round (some land during
    // a checkpoint of the write-ahead log).
    int reported = 0;
    int last = previous;
    while (reported < 20 && read(fds[0], &last, sizeof last) == sizeof last) ++reported;
    ASSERT_EQ(reported, 20) << "the writer stopped early";
    std::this_thread::sleep_for(std::chrono::microseconds(300 + round * round * 1500));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    for (int value; read(fds[0], &value, sizeof value) == sizeof value;) last = value;
    close(fds[0]);

    std::vector<std::string> log;
    Settings s(file, [&](const std::string& line) { log.push_back(line); });
    EXPECT_TRUE(log.empty()) << log.front();
    // The last reported commit is there; the one after it may have finished before the report.
    const int counter = s.getInt("counter");
    EXPECT_GE(counter, last);
    EXPECT_LE(counter, last + 1);
    EXPECT_GT(counter, previous);
    for (int i = 0; i < kKeys; ++i) EXPECT_EQ(s.getInt(key(i)), counter) << key(i);
    EXPECT_EQ(storage_test::query(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    previous = counter;
  }
}

}  // namespace
