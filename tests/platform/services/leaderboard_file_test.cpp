// The local leaderboard file: scores survive a reload in order with the best ten kept, writes
// leave no temporary file behind, and unreadable files are moved aside rather than lost or
// crashing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/services/LeaderboardFile.h"

using namespace platform;

namespace {

// Each test gets its own directory, named from the process id and the test name, so test processes
// running side by side do not share a file. The boards are locals of the test bodies, so they are
// gone before the log their logger writes to.
struct LeaderboardFixture : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("leaderboard_" + std::to_string(::getpid()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::path file = dir / "leaderboards.json";
  std::vector<std::string> log;
  LeaderboardFile::LogFn logger = [this](const std::string& line) { log.push_back(line); };

  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override {
    // A test that stops early on a failed assertion can leave the directory without write
    // permission, and remove_all could not delete its contents then, so access is restored first.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
  }
  // The stream is a temporary that is flushed and closed at the end of the statement, so a load()
  // on the next line reads the whole text.
  void write(const std::string& text) { std::ofstream(file) << text; }
};

}  // namespace

TEST_F(LeaderboardFixture, ScoresSurviveAReloadBestFirst) {
  {
    LeaderboardFile boards(file, logger);
    boards.load();
    // Twelve scores go in, out of order and with 1500 twice. The first ten fill the board, then
    // 600 pushes out 50 and 400 pushes out 100, which leaves 200 as the lowest. Equal scores stay
    // as separate entries.
    for (int score : {300, 1500, 900, 1500, 50, 700, 800, 200, 100, 1000, 600, 400}) {
      ASSERT_TRUE(boards.report("rating", score, "d" + std::to_string(score)));
    }
    ASSERT_TRUE(boards.report("other", 7, "2025-01-01T00:00:00Z"));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "leaderboards.json.tmp"));
  // The first object is already destroyed, so whatever this one holds can only have come from the
  // disk.
  LeaderboardFile again(file, logger);
  again.load();
  const std::vector<LeaderboardEntry>& rating = again.entries("rating");
  ASSERT_EQ(rating.size(), LeaderboardFile::kKept);
  EXPECT_EQ(rating.front().score, 1500);
  EXPECT_EQ(rating[1].score, 1500);
  EXPECT_EQ(rating.back().score, 200);  // 50 and 100 fell off
  for (std::size_t i = 1; i < rating.size(); ++i) EXPECT_GE(rating[i - 1].score, rating[i].score);
  EXPECT_EQ(again.entries("other"), (std::vector<LeaderboardEntry>{{7, "2025-01-01T00:00:00Z"}}));
  EXPECT_TRUE(again.entries("missing").empty());
  // This also covers the very first load(), when no file existed: a missing file is a normal start
  // and is not logged.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(LeaderboardFile::now().size(), 20u);  // 2025-01-03T10:00:00Z
}

TEST_F(LeaderboardFixture, UnreadableFilesAreMovedAsideAndTheBoardsStartFresh) {
  struct Case {
    const char* text;
    const char* why;
  };
  // Each reason is a fragment expected in the log line. The large integer is 2^64 - 1, which
  // parses but is refused as a score, while 1e400 is beyond what a double can hold and already
  // fails as JSON. A repeated key in one entry is refused too, rather than letting one of the two
  // values win.
  const Case cases[] = {
      {"{\"format\": 1, \"boards\": {\"rating\": [{\"score\": 1", "not valid JSON"},
      {"[1, 2, 3]", "no \"boards\" object"},
      {"{\"boards\": {\"rating\": {\"score\": 5}}}", "board 'rating' is not a list"},
      {"{\"boards\": {\"rating\": [{\"score\": \"lots\"}]}}", "has no integer score"},
      {"", "not valid JSON"},
      {"{\"boards\": {\"rating\": [{\"score\": 18446744073709551615}]}}", "score out of range"},
      {"{\"boards\": {\"rating\": [{\"score\": 1e400}]}}", "not valid JSON"},
      {"{\"boards\": {\"rating\": [{\"score\": 1, \"score\": 2}]}}", "not valid JSON"},
  };
  for (const Case& c : cases) {
    log.clear();
    // The file set aside by the previous case has to go, or the checks below could pass on old
    // contents.
    std::filesystem::remove(dir / "leaderboards.json.unreadable");
    write(c.text);
    LeaderboardFile boards(file, logger);
    boards.load();
    EXPECT_TRUE(boards.entries("rating").empty()) << c.why;
    ASSERT_EQ(log.size(), 1u) << c.why;
    EXPECT_NE(log[0].find(c.why), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("moved aside to leaderboards.json.unreadable"), std::string::npos)
        << log[0];
    std::ifstream aside(dir / "leaderboards.json.unreadable");
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, c.text);  // the player's old file is kept, not overwritten
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(boards.report("rating", 10, "d"));  // and a good file is written again
    LeaderboardFile reread(file, logger);
    reread.load();
    EXPECT_EQ(reread.entries("rating").size(), 1u);
  }
}

TEST_F(LeaderboardFixture, AFailedWriteIsReportedAndKeepsTheOldFile) {
  if (::geteuid() == 0) {
    // Root ignores directory permissions: make the target a directory instead.
    std::filesystem::create_directories(dir / "blocked.json");
    LeaderboardFile boards(dir / "blocked.json", logger);
    EXPECT_FALSE(boards.report("rating", 5, "d"));
  } else {
    LeaderboardFile boards(file, logger);
    ASSERT_TRUE(boards.report("rating", 5, "d"));
    // Read and execute without write still lets existing files be opened, but no entry can be
    // created or renamed in the directory, so saving fails.
    std::filesystem::permissions(
        dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(boards.report("rating", 6, "d"));
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    LeaderboardFile reread(file, logger);
    reread.load();
    // The count is one because only the score 5 reached the disk; the failed report of 6 left that
    // file as it was.
    EXPECT_EQ(reread.entries("rating").size(), 1u);
  }
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("Leaderboard: cannot"), std::string::npos) << log.back();
}

TEST_F(LeaderboardFixture, WithoutAFileTheBoardsLiveInMemory) {
  // An empty path means there is no file to use: report() still succeeds and nothing is logged.
  LeaderboardFile boards("", logger);
  boards.load();
  EXPECT_TRUE(boards.report("rating", 3, "d"));
  EXPECT_EQ(boards.entries("rating").size(), 1u);
  EXPECT_TRUE(log.empty());
}
