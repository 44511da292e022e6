#pragma once
// Base64 of RFC 4648: the standard alphabet, "=" padding, no line breaks when encoding.

#include <optional>
#include <string>
#include <string_view>

namespace HomeTools::Other {

class Base64 {
 public:
  static std::string encode(std::string_view bytes);
  // The bytes, or nothing when the text is not Base64. White space is skipped; the rest must be
  // whole groups of four alphabet characters, with "=" only as the last one or two of the end.
  static std::optional<std::string> decode(std::string_view text);
};

}  // namespace HomeTools::Other
