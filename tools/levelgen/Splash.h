#pragma once
// The splash scene "Splash": the game's emblem and title on a dark screen for 3 s, fading out
// before the next scene opens.

#include <string>

#include "Json.h"

namespace levelgen {

Json makeSplash(const std::string& nextScene);

}  // namespace levelgen
