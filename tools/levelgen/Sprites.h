#pragma once
// The level's pictures as SVG: the result's one, two and three stars, the pause button, the
// timer's clock and the lost-target notice.

#include <string>
#include <vector>

namespace levelgen {

struct SpriteFile {
  std::string name;  // file name under content/sprites/
  std::string svg;
};

std::vector<SpriteFile> makeSprites();

}  // namespace levelgen
