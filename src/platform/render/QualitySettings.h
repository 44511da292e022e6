#pragma once
// What the quality levels 1..3 trade on a phone: the scale of the 3D frame against the screen,
// multisampling, and how many particles may be alive per emitter.

#include <algorithm>

namespace platform {

struct QualitySettings {
  int level = 2;
  float resolutionScale = 1.0f;
  int msaaSamples = 2;
  int particleBudget = 400;  // per emitter

  static QualitySettings forLevel(int level) {
    switch (std::clamp(level, 1, 3)) {
      case 1:
        return {1, 0.7f, 0, 120};
      case 2:
        return {2, 1.0f, 2, 400};
      default:
        return {3, 1.0f, 4, 1000};
    }
  }
};

}  // namespace platform
