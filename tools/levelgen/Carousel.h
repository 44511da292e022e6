#pragma once
// The room carousel "Carousel" over the catalogue's levels: a page per level slid one on by the
// next and previous buttons, the stars of the level in front as its medal, a position indicator,
// and a button per level, open by the stored progress, that fades the screen and opens its level.

#include <string>
#include <vector>

#include "Json.h"

namespace levelgen {

// `levels`: the catalogue's scene names in order; `titles`: the names shown.
Json makeCarousel(const std::vector<std::string>& levels, const std::vector<std::string>& titles);

}  // namespace levelgen
