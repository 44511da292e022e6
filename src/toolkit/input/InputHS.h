#pragma once
// A per-frame sample of the touch screen: where the first finger is, how far the fingers moved
// since the last sample and whether the screen is touched. InputSyncBehaviour takes the sample
// once per frame; readers use the stored values. Positions are screen pixels (origin bottom-left).

#include <glm/vec2.hpp>

namespace platform {
class Input;
}

namespace HomeTools::Input {

class InputHS {
 public:
  // Movement of the fingers since the previous sample (zero on a touch's first sample).
  static inline glm::vec2 DeltaMove{0.0f, 0.0f};
  // The first finger at the last sample; zero when nothing touches.
  static inline glm::vec2 TouchPosition{0.0f, 0.0f};
  // Touched as it was at the end of the previous sample.
  static inline bool touchedLastFrame = false;
  // Touch input is used; with false the primary mouse button and the pointer stand in.
  static constexpr bool device = true;

  // The screen is touched now.
  static bool Touched(const platform::Input& input);
  // One sample; once per frame.
  static void Update(const platform::Input& input);
  // The mean per-frame movement of all current touches (zero without touches).
  static glm::vec2 DeltaOfTouches(const platform::Input& input);
  static void CalculateTouchPosition(const platform::Input& input);

 private:
  static void PositionHandling(const platform::Input& input);
};

}  // namespace HomeTools::Input
