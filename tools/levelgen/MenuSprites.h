#pragma once
// The menu's pictures as SVG: the tile's lock and stars, the settings gear, the quality faces,
// the sound and music switches, the link and information buttons.

#include <vector>

#include "Sprites.h"

namespace levelgen {

std::vector<SpriteFile> makeMenuSprites();

}  // namespace levelgen
