#pragma once
// Game time: advances by the frame time times the time scale; physics runs in fixed steps.

namespace platform {

class Time {
 public:
  static constexpr double kFixedStep = 0.02;
  static constexpr double kMaxFrame = 0.333;

  double time() const { return time_; }  // scaled game time
  double& timeRef() { return time_; }
  // Frames begun so far (grows at the start of a frame; frameCount grows at its end).
  const long& framesBegunRef() const { return framesBegun_; }
  float deltaTime() const { return deltaTime_; }  // this frame's (or step's) scaled time
  float fixedDeltaTime() const { return static_cast<float>(kFixedStep); }
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  double fixedTime() const { return fixedTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  long frameCount() const { return frameCount_; }
  long stepCount() const { return stepCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  friend class Engine;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, accumulator_ = 0;
  float deltaTime_ = 0, unscaledDelta_ = 0, frameDelta_ = 0;
  float timeScale_ = 1;
  long frameCount_ = 0, stepCount_ = 0, framesBegun_ = 0;
  bool inFixedStep_ = false;
  int targetFrameRate_ = 60;
};

}  // namespace platform
