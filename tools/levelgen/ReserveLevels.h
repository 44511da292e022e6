#pragma once
// The two reserve levels: "Level3", a warm ember-lit tunnel flown at an even pace, and "Level4",
// a cold misty one whose flight quickens towards the end, with more hazards and two rolls.

#include "Json.h"

namespace levelgen {

Json makeLevel3();
Json makeLevel4();

}  // namespace levelgen
