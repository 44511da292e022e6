#pragma once
// Interface fades close a fixed share of the gap to their target each frame, tuned at 60 frames
// a second. Where a fade also decides what the player can do — a cover that catches taps while
// visible, a panel that stops the flight once it is fully shown — it has to take the same time
// at any frame rate, or a slow device loses the course's first seconds behind the cover. This is
// the share for a frame of another length: the one that closes the same gap in the same time.

#include <algorithm>
#include <cmath>

inline float frameShare(float sharePerFrameAt60, float frameSeconds) {
  constexpr float kReferenceFrame = 1.0f / 60.0f;
  const float share = std::clamp(sharePerFrameAt60, 0.0f, 1.0f);
  const float frames = std::max(frameSeconds, 0.0f) / kReferenceFrame;
  // At the reference rate the step is exactly the designed one (no rounding from pow).
  if (std::fabs(frames - 1.0f) < 1e-3f) return share;
  return 1.0f - std::pow(1.0f - share, frames);
}
