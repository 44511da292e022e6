#pragma once
// The level menu "Menu": the catalogue over the levels levelgen writes, the paged scroll
// "Levels Scroll" with its tiles, the canvas tagged "Canvas", the cover with the menu music and
// the loading line, the settings panel (quality, sound, music, links), the information panel,
// the toolkit's holder and the ads module.

#include "Json.h"

namespace levelgen {

// The page width of the scroll (canvas units of the 1280-wide reference).
inline constexpr float kMenuPageWidth = 760.0f;

Json makeMenu();

}  // namespace levelgen
