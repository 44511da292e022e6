#pragma once
// The canvas "UI" of a reserve level: the level music, the status display (reserve ring, its
// dot, the refill and low-reserve rings, the progress bar), the pause button, the red hit flash,
// the lesson overlay, the dimmer, the pause, finish and game-over panels with their buttons, and
// the level's cover for leaving it.

#include "Json.h"

namespace levelgen {

struct ReserveDesign;

// Ids: "ui" (the music), "status", "red", "lessons", "pausepanel", "finishpanel", "gameover".
Json makeReserveHud(const ReserveDesign& design);

}  // namespace levelgen
