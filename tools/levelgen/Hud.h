#pragma once
// The level's HUD: the canvas "UI" (with the level music and the result and time-up screens),
// the timer, the pop-ups, the distance bar, the pause button and the hit and lost-target notices.

#include "Json.h"

namespace levelgen {

// The canvas object. Ids: "stars" (the result's star image), "add0".."add3", "del0".."del3".
Json makeHud();
inline constexpr int kPopUps = 4;

}  // namespace levelgen
