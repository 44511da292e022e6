#pragma once
// The course's hint pictures: the lesson arrow ("Arrow") and the notice sign ("Notify"); the
// hint components pick their clip by these file names.

#include <vector>

#include "Sprites.h"

namespace levelgen {

std::vector<SpriteFile> makeCourseSprites();

}  // namespace levelgen
