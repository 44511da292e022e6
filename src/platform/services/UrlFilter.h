#pragma once
// Which links the game may hand to the system's opener: well-formed http, https and mailto URLs
// only. Everything else (file:, javascript:, intents, text that an opener could take for an
// option) is refused.

#include <string>
#include <string_view>

namespace platform {

class UrlFilter {
 public:
  // Empty when the URL may be opened, otherwise why not ("scheme 'file' is not allowed").
  static std::string refusal(std::string_view url);
  static bool allowed(std::string_view url) { return refusal(url).empty(); }
  // The URL made safe for a log line: control and non-ASCII bytes escaped, long ones cut.
  static std::string printable(std::string_view url);
};

}  // namespace platform
