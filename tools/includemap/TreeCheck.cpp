/*
 * Collects the source files under the given folders, then passes each one's includes to the
 * library map and prints those it objects to. Paths stay relative to the root, the form in which
 * the map finds a file's folder and the messages name it; the root is joined on again to open the
 * file. The count returned equals the number of lines printed.
 */
#include "TreeCheck.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace includemap {

namespace {

bool isSource(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int TreeCheck::run(const std::filesystem::path& root,
                   const std::vector<std::filesystem::path>& folders, std::ostream& out) const {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& folder : folders) {
    const std::filesystem::path dir = root / folder;
    // A folder that does not exist is passed over, so a caller may list folders a tree lacks.
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (entry.is_regular_file() && isSource(entry.path()))
        files.push_back(std::filesystem::relative(entry.path(), root));
    }
  }
  // Directory iteration has no fixed order; sorting keeps the output the same from run to run.
  std::sort(files.begin(), files.end());
  int wrong = 0;
  for (const std::filesystem::path& file : files) wrong += checkFile(root, file, out);
  return wrong;
}

int TreeCheck::checkFile(const std::filesystem::path& root, const std::filesystem::path& relative,
                         std::ostream& out) const {
  const std::string folder = IncludeMap::folderOfFile(relative);
  if (folder.empty()) return 0;
  // A folder without a rule costs one message for the file, and its includes are not read.
  if (!map_.knows(folder)) {
    out << relative.string() << ":1: " << folder
        << " is not on the library map (add it to the map in CMakeLists.txt)\n";
    return 1;
  }
  int wrong = 0;
  for (const Include& include : IncludeReader::read(readAll(root / relative))) {
    if (const auto why = map_.check(relative, include)) {
      const char open = include.angled ? '<' : '"';
      const char close = include.angled ? '>' : '"';
      out << relative.string() << ':' << include.line << ": #include " << open << include.target
          << close << ": " << *why << '\n';
      ++wrong;
    }
  }
  return wrong;
}

}  // namespace includemap
