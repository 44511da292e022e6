#pragma once
// The time-budget level "Level2": eight dusk-coloured halls under arches, flown faster than
// Level1, with rope-hung lanterns and crates, canisters that fly off when tapped or passed,
// shrinking glow boxes, a flare, and a lesson that teaches the first glass shot.

#include "Json.h"

namespace levelgen {

Json makeLevel2();

}  // namespace levelgen
