#pragma once
// Finds the #include lines of a C++ source text, skipping comments.

#include <string>
#include <string_view>
#include <vector>

namespace includemap {

struct Include {
  int line = 0;        // 1-based
  std::string target;  // what stands between the quotes or angle brackets
  bool angled = false;
};

class IncludeReader {
 public:
  static std::vector<Include> read(std::string_view text);
};

}  // namespace includemap
