#pragma once
// Classifies one gesture from the movement collected between a touch's down and up: a swipe down,
// a swipe right or a tap, each reported only when it is the kind asked for (MotionType) and the
// gesture was quicker than the time limit.

#include <functional>
#include <glm/vec2.hpp>

namespace platform {
class Time;
}

namespace HomeTools::Handling {

enum class Motion { swipeDown = 0, swipeRight = 1, touch = 2 };

class HandleMotionSystem {
 public:
  explicit HandleMotionSystem(const platform::Time& time) : clock_(time) {}

  std::function<void()> ResultAction;
  Motion MotionType = Motion::touch;

  void SetParameters(float motionTime, float minMotionDelta, float maxMotionDelta);
  void TouchDown();
  // Adds a frame's movement and the frame's duration.
  void AddMoveDelta(glm::vec2 delta);
  void TouchUp();

 private:
  void DetectSwipeDown();
  void DetectSwipeRight();
  void DetectTouch();
  void fire(Motion kind);

  const platform::Time& clock_;
  float time = 0;
  float deltaMin = 0;
  float deltaMax = 0;  // kept; no gesture reads it
  float currentTime = 0;
  glm::vec2 currentDelta{0.0f, 0.0f};
};

}  // namespace HomeTools::Handling
