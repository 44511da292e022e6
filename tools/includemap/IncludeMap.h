#pragma once
// The library map as the include test reads it: which folder's files may include which folders.
// The rules come from the build (src/CMakeLists.txt), so the test and the link lines agree.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "IncludeReader.h"

namespace includemap {

class IncludeMap {
 public:
  // "run=run,toolkit,platform,names": files of run may include those folders; "platform" stands
  // for every engine folder. Throws std::invalid_argument for a rule without "=".
  void addRule(std::string_view rule);
  bool knows(const std::string& folder) const { return allowed_.contains(folder); }

  // The folder a file belongs to, from its path relative to the repository: "src/run/X.cpp" ->
  // "run", "src/platform/core/Y.h" -> "platform/core", "tools/levelgen/Z.cpp" -> "tools",
  // "tests/platform/ui/W.cpp" -> "tests/platform". Empty for files the map does not cover.
  static std::string folderOfFile(const std::filesystem::path& relative);
  // The folder of src/ an include names ("platform/core/Engine.h" -> "platform/core", "run/X.h"
  // -> "run", "../course/Y.h" from src/run -> "course"). Empty for any other include.
  std::string folderOfInclude(const std::filesystem::path& relativeFile,
                              const Include& include) const;
  // Why this include goes against the map, or nothing when it is allowed.
  std::optional<std::string> check(const std::filesystem::path& relativeFile,
                                   const Include& include) const;

 private:
  bool allows(const std::string& from, const std::string& to) const;
  std::string allowedText(const std::string& from) const;

  std::map<std::string, std::vector<std::string>> allowed_;
  std::set<std::string> srcRoots_;  // first names of the folders of src/ ("platform", "run"...)
};

}  // namespace includemap
