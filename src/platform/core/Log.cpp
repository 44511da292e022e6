#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

void Log::add(Level level, const std::string& text) {
  // Bounded so a message repeated every frame cannot eat the memory of a long session.
  constexpr std::size_t kMaxLines = 20000;
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 4);
  lines_.push_back({level, text, frame_});
  if (echo_) std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
}

bool Log::contains(const std::string& text) const {
  for (const auto& l : lines_) {
    if (l.text.find(text) != std::string::npos) return true;
  }
  return false;
}

const char* Log::levelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "?";
}

}  // namespace platform
