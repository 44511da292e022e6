/*
 * Sums movement and frame time after TouchDown and judges the sums on TouchUp. Each detector tests
 * the distance, then fire checks the kind and the time, so one gesture gives at most one result.
 */
#include "toolkit/input/HandleMotionSystem.h"

#include <cmath>

#include "platform/core/Time.h"

namespace HomeTools::Handling {

void HandleMotionSystem::SetParameters(float motionTime, float minMotionDelta,
                                       float maxMotionDelta) {
  time = motionTime;
  deltaMin = minMotionDelta;
  deltaMax = maxMotionDelta;
}

void HandleMotionSystem::TouchDown() {
  currentTime = 0;
  currentDelta = {0.0f, 0.0f};
}

void HandleMotionSystem::AddMoveDelta(glm::vec2 delta) {
  currentDelta += delta;
  currentTime += clock_.deltaTime();
}

void HandleMotionSystem::TouchUp() {
  DetectSwipeDown();
  DetectSwipeRight();
  DetectTouch();
}

void HandleMotionSystem::fire(Motion kind) {
  // The comparison is strict: until SetParameters sets a time above 0, nothing is reported.
  if (MotionType == kind && currentTime < time && ResultAction) ResultAction();
}

void HandleMotionSystem::DetectSwipeDown() {
  // Down is negative y: with deltaMin 10, a sum of -25 passes and -10 does not.
  if (currentDelta.y < -deltaMin && std::fabs(currentDelta.y) > deltaMin) fire(Motion::swipeDown);
}

void HandleMotionSystem::DetectSwipeRight() {
  if (currentDelta.x > deltaMin && std::fabs(currentDelta.x) > deltaMin) fire(Motion::swipeRight);
}

void HandleMotionSystem::DetectTouch() {
  if (std::fabs(currentDelta.x) < deltaMin) fire(Motion::touch);
}

}  // namespace HomeTools::Handling
