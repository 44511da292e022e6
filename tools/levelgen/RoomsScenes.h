#pragma once
// The scenes around the levels, with their names: the splash, the two room menus with their
// rooms, and the carousel.

#include <string>
#include <vector>

#include "Json.h"

namespace levelgen {

struct SceneFile {
  std::string name;  // also the file name under content/scenes/
  Json tree;
};

std::vector<SceneFile> makeScreenScenes();

}  // namespace levelgen
