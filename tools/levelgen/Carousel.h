#pragma once
// The room carousel "Carousel" over the catalogue's levels: a page per level slid one on by the
// next and previous buttons, the stars of the level in front as its medal, a position indicator,
// and a button per level, open by the stored progress, that fades the screen and opens its level.

#include <vector>

#include "Json.h"
#include "MenuCatalogue.h"

namespace levelgen {

// One page and one level button per catalogue level, in the catalogue's order.
Json makeCarousel(const std::vector<CatalogueLevel>& levels);

}  // namespace levelgen
