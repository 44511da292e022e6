#pragma once
// The menu's clips: the settings gear turning as the panel opens and shuts, and the bars'
// panels sliding in and out from the right.

#include <vector>

#include "Clips.h"

namespace levelgen {

inline constexpr float kMenuSlideSeconds = 0.35f;
// How far right of its place a bar's panel waits while hidden.
inline constexpr float kMenuBarHidden = 560.0f;

std::vector<ClipFile> makeMenuClips();

}  // namespace levelgen
