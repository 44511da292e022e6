#pragma once
// What the level menu "Menu" carries of the screens around the levels: buttons to the room menu
// and the carousel (each through a fade and a scene change), the rating line with the player's
// totals, the leaderboard button, and the rating panel with its prompt. One object, placed on the
// menu's canvas; no name in it is one a level looks up.

#include "Json.h"

namespace levelgen {

// `levels`: the number of catalogue levels (their star and distance keys are totalled).
Json menuLinks(int levels);

}  // namespace levelgen
