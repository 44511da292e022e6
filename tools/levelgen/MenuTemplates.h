#pragma once
// The menu's templates: the level tile "Prefabs/Level tile" (picture, lock, name, three stars),
// copied onto each page by the catalogue.

#include <vector>

#include "Templates.h"

namespace levelgen {

// The tile's size in canvas units.
inline constexpr float kTileWidth = 600.0f;
inline constexpr float kTileHeight = 470.0f;

std::vector<TemplateFile> makeMenuTemplates();

}  // namespace levelgen
