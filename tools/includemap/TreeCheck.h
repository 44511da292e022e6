#pragma once
// Reads every #include of the C++ files under some folders of the repository and reports each
// one that goes against the library map, as "path:line: ...".

#include <filesystem>
#include <ostream>
#include <vector>

#include "IncludeMap.h"

namespace includemap {

class TreeCheck {
 public:
  explicit TreeCheck(const IncludeMap& map) : map_(map) {}
  // Checks the files under root/<folder> for each folder; prints each wrong include to `out` and
  // returns how many there were. Throws std::runtime_error for a file it cannot read.
  int run(const std::filesystem::path& root, const std::vector<std::filesystem::path>& folders,
          std::ostream& out) const;

 private:
  int checkFile(const std::filesystem::path& root, const std::filesystem::path& relative,
                std::ostream& out) const;

  const IncludeMap& map_;
};

}  // namespace includemap
