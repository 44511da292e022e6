#pragma once
// The four tuning values of a paged scroll: how fast the shown position chases the target with a
// finger down and without one, and how strongly the release inertia and the drag itself count.

namespace Architecture::Statistics {

struct ScrollProperties {
  float JointSpeedTouched = 0.5f;
  float JointSpeedFree = 0.57f;
  float InertiaMultiplier = 0.5f;
  float InertiaMultiplierDelta = 1.0f;
};

}  // namespace Architecture::Statistics
