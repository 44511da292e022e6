#pragma once

namespace HomeTools::Other {

class MathH {
 public:
  // Quadratic ease-in-out: 2x² up to 0.5, then 1 − 2(1 − x)²; 0 → 0, 0.5 → 0.5, 1 → 1, and it
  // falls again above 1 (1.05 → 0.995).
  static float SmoothT(float x) {
    if (x <= 0.5f) return 2.f * x * x;
    const float d = x - 0.5f;
    return 2.f * x - (2.f * d * d + 0.5f);
  }
};

}  // namespace HomeTools::Other
