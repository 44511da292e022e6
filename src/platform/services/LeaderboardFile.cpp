/*
 * Keeps the boards in memory and mirrors them to disk. load() replaces them with the parsed file,
 * or sets the file aside and leaves them empty; report() inserts a score, trims the board and
 * rewrites the whole file through save(). Call load() before the first report(), because a save
 * writes only what is in memory and would replace the scores already on disk.
 */
#include "platform/services/LeaderboardFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/ContentError.h"
#include "platform/core/ContentJson.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Parses the file's text; throws std::runtime_error saying what is wrong.
std::map<std::string, std::vector<LeaderboardEntry>> parse(const std::string& text) {
  Json j;
  try {
    j = parseContentJson(text, "the file");
  } catch (const ContentError& e) {
    throw std::runtime_error(std::string("not valid JSON (") + e.what() + ")");
  }
  if (!j.is_object() || !j.contains("boards") || !j["boards"].is_object())
    throw std::runtime_error("no \"boards\" object");
  std::map<std::string, std::vector<LeaderboardEntry>> boards;
  for (auto it = j["boards"].begin(); it != j["boards"].end(); ++it) {
    if (!it->is_array()) throw std::runtime_error("board '" + it.key() + "' is not a list");
    std::vector<LeaderboardEntry>& entries = boards[it.key()];
    for (const Json& e : *it) {
      if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer())
        throw std::runtime_error("an entry of board '" + it.key() + "' has no integer score");
      LeaderboardEntry entry;
      // Read as unsigned, a score past the 64-bit range would wrap to a negative one.
      if (e["score"].is_number_unsigned() &&
          e["score"].get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        throw std::runtime_error("an entry of board '" + it.key() + "' has a score out of range");
      entry.score = e["score"].get<std::int64_t>();
      if (e.contains("date") && e["date"].is_string()) entry.date = e["date"].get<std::string>();
      entries.push_back(entry);
    }
    // Sorted and trimmed again here, since the file may have been edited by hand; the best scores
    // must come first before the cut.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    if (entries.size() > LeaderboardFile::kKept) entries.resize(LeaderboardFile::kKept);
  }
  return boards;
}

bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    // A write may take only part of the data, so the loop continues from where it stopped, and a
    // signal merely repeats the call.
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

LeaderboardFile::LeaderboardFile(std::filesystem::path file, LogFn log)
    : file_(std::move(file)), log_(std::move(log)) {}

void LeaderboardFile::logLine(const std::string& line) const {
  if (log_) log_(line);
}

std::string LeaderboardFile::now() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}

void LeaderboardFile::load() {
  boards_.clear();
  if (file_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    moveAside("it cannot be opened");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Closed before parsing, so the file is no longer open if moveAside() renames it.
  in.close();
  try {
    boards_ = parse(text.str());
  } catch (const std::exception& e) {
    moveAside(e.what());
  }
}

void LeaderboardFile::moveAside(const std::string& why) {
  boards_.clear();
  std::filesystem::path aside = file_;
  aside += ".unreadable";
  // Looks for a free name so that an earlier file set aside is not overwritten: ".unreadable"
  // first, then ".unreadable-2", ".unreadable-3" and so on.
  for (int n = 2; std::filesystem::exists(aside); ++n) {
    aside = file_;
    aside += ".unreadable-" + std::to_string(n);
  }
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    logLine("Leaderboard: " + file_.string() + " is unreadable (" + why +
            ") and could not be moved aside: " + ec.message() + "; starting fresh");
  } else {
    logLine("Leaderboard: " + file_.string() + " is unreadable (" + why + "); moved aside to " +
            aside.filename().string() + ", starting fresh");
  }
}

bool LeaderboardFile::report(const std::string& board, std::int64_t score,
                             const std::string& date) {
  // Creates the board on its first score.
  std::vector<LeaderboardEntry>& entries = boards_[board];
  entries.push_back({score, date});
  // The new score was added last and the sort is stable, so it lands behind its equals. On a full
  // board whose tenth score is 500, another 500 becomes eleventh and is cut.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.score > b.score; });
  if (entries.size() > kKept) entries.resize(kKept);
  // The score stays in memory even if the write fails, and the next successful save includes it.
  return save();
}

const std::vector<LeaderboardEntry>& LeaderboardFile::entries(const std::string& board) const {
  // Lets an unknown board return a reference that stays valid, without adding the board to the
  // map.
  static const std::vector<LeaderboardEntry> kNone;
  auto it = boards_.find(board);
  return it == boards_.end() ? kNone : it->second;
}

bool LeaderboardFile::save() {
  if (file_.empty()) return true;
  Json boards = Json::object();
  for (const auto& [name, entries] : boards_) {
    Json list = Json::array();
    for (const LeaderboardEntry& e : entries)
      list.push_back({{"score", e.score}, {"date", e.date}});
    boards[name] = list;
  }
  const std::string text = Json{{"format", 1}, {"boards", boards}}.dump(2) + "\n";

  std::filesystem::path temp = file_;
  // Kept beside the target, because a rename replaces a file in one step only within one file
  // system.
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    logLine("Leaderboard: cannot write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  // The data must be on disk before the rename; otherwise a power cut could leave the new name on
  // an incomplete file.
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  // Saved because close() may change errno before the log line uses it.
  const int savedErrno = errno;
  ::close(fd);
  if (!written) {
    logLine("Leaderboard: cannot write " + temp.string() + ": " + std::strerror(savedErrno));
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    logLine("Leaderboard: cannot replace " + file_.string() + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace platform
