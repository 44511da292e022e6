#pragma once
// What the level menu "Menu" carries of the screens around the levels: buttons to the room menu
// and the carousel (each through a fade and a scene change), the rating line with the player's
// totals over the catalogue, the leaderboard button and the rating prompt with its menu entry;
// and, above the menu's cover (which dims the menu behind it), the rating panel. No name in them
// is one a level looks up.

#include "Json.h"

namespace levelgen {

// Placed on the menu's canvas below its cover.
Json menuLinks();
// Placed on the menu's canvas above its cover.
Json menuRatePanel();

}  // namespace levelgen
