#pragma once
// The local leaderboards, kept in one JSON file in the data folder:
//
//   {"format": 1, "boards": {"<leaderboard id>": [{"score": 1500, "date":
//   "2025-01-03T10:00:00Z"}]}}
//
// Each board keeps its best scores (highest first; equal scores in the order they came). Every
// change is written to a temporary file that is synced and then renamed over the old one, so a
// crash leaves the old file or the new one, never half of one. A file that cannot be read is
// moved aside with a log line and the boards start empty. An empty path keeps them in memory.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct LeaderboardEntry {
  std::int64_t score = 0;
  std::string date;  // ISO 8601, UTC
  friend bool operator==(const LeaderboardEntry&, const LeaderboardEntry&) = default;
};

class LeaderboardFile {
 public:
  static constexpr std::size_t kKept = 10;
  using LogFn = std::function<void(const std::string&)>;

  explicit LeaderboardFile(std::filesystem::path file, LogFn log = {});

  // Reads the file (a missing file is an empty set of boards).
  void load();
  // Adds a score and writes the file; false (with a log line) when it could not be written.
  bool report(const std::string& board, std::int64_t score, const std::string& date);
  const std::vector<LeaderboardEntry>& entries(const std::string& board) const;

  const std::filesystem::path& file() const { return file_; }
  // The current time as the file writes it.
  static std::string now();

 private:
  bool save();
  void moveAside(const std::string& why);
  void logLine(const std::string& line) const;

  std::filesystem::path file_;
  LogFn log_;
  std::map<std::string, std::vector<LeaderboardEntry>> boards_;
};

}  // namespace platform
