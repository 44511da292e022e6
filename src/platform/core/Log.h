/*
 * Stores messages by severity; info, warning and error all go through add, which stamps each line
 * with the frame last passed to setFrame.
 */
#pragma once
// The debug log: kept in memory for reports and tests, and echoed to stderr.

#include <string>
#include <vector>

namespace platform {

class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
    long frame;
  };

  void info(const std::string& text) { add(Level::Info, text); }
  void warning(const std::string& text) { add(Level::Warning, text); }
  void error(const std::string& text) { add(Level::Error, text); }
  void add(Level level, const std::string& text);

  // Refers to the live list, which add and clear change, so do not keep iterators across log
  // calls.
  const std::vector<Line>& lines() const { return lines_; }
  bool contains(const std::string& text) const;
  void clear() { lines_.clear(); }
  // Affects only stderr; lines are still stored.
  void setEcho(bool echo) { echo_ = echo; }
  void setFrame(long frame) { frame_ = frame; }

  static const char* levelName(Level level);

 private:
  std::vector<Line> lines_;
  bool echo_ = true;
  long frame_ = 0;
};

}  // namespace platform
