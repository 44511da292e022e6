// includemap: fails when an #include goes against the library map.
//   includemap --root REPO --rule FOLDER=FOLDER,... [--rule ...] FOLDER...
// The rules come from the build (see src/CMakeLists.txt); the folders (src, tools, tests) are
// read relative to REPO.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "IncludeMap.h"
#include "TreeCheck.h"

int main(int argc, char** argv) {
  try {
    includemap::IncludeMap map;
    std::filesystem::path root = ".";
    std::vector<std::filesystem::path> folders;
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if ((arg == "--root" || arg == "--rule") && i + 1 >= argc) {
        std::cerr << "includemap: " << arg << " needs a value\n";
        return 2;
      }
      if (arg == "--root") {
        root = argv[++i];
      } else if (arg == "--rule") {
        map.addRule(argv[++i]);
      } else {
        folders.emplace_back(arg);
      }
    }
    if (folders.empty()) {
      std::cerr << "usage: includemap --root REPO --rule FOLDER=FOLDER,... FOLDER...\n";
      return 2;
    }
    const int wrong = includemap::TreeCheck(map).run(root, folders, std::cout);
    if (wrong > 0) {
      std::cout << "includemap: " << wrong
                << " include(s) against the library map (the map: docs/layout.md)\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "includemap: " << e.what() << '\n';
    return 2;
  }
}
