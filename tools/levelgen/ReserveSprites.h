#pragma once
// The reserve levels' pictures as SVG: the status display's ring, its dot, the hit flash's
// vignette, and the finish panel's lit and unlit star.

#include <vector>

#include "Sprites.h"

namespace levelgen {

std::vector<SpriteFile> makeReserveSprites();

}  // namespace levelgen
