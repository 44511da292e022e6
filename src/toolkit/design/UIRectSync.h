#pragma once
// Animates one UI rectangle between the pose it had when prepared (t = 1) and a target pose kept
// in a TransformKeeper (t = 0). Each frame, once registered with the dispatcher and running, it
// moves its t toward the target t (Lerp or Sum) and applies the blended pose; within 0.001 of the
// target it stays active and idle.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"
#include "toolkit/design/Mode.h"
#include "toolkit/design/TransformKeeper.h"
#include "toolkit/dispatch/IBehaviorSync.h"

namespace platform {
class Engine;
}

namespace HomeTools::Source::Design {

class UIRectSync : public HTools::IBehaviorSync {
 public:
  explicit UIRectSync(platform::Engine& engine) : engine_(engine) {}

  float Speed = 0.0f;
  Mode SpeedMode = Mode::Lerp;
  bool EnableDebug = false;     // a log line every frame step
  bool EnableDebugJob = false;  // a log line every application

  TransformKeeper& transformKeeper() { return transformKeeper_; }
  platform::UiRect* Rectangle() const { return rectangle_.get(); }
  float LocalT() const { return localT; }

  // The keeper's targets (writing switches the channel on).
  const glm::vec3& TargetPosition() const { return transformKeeper_.AnchoredPositionTarget(); }
  void TargetPosition(const glm::vec3& v) { transformKeeper_.AnchoredPositionTarget(v); }
  const glm::vec3& TargetSizeDelta() const { return transformKeeper_.RectSizeTarget(); }
  void TargetSizeDelta(const glm::vec3& v) { transformKeeper_.RectSizeTarget(v); }
  const glm::vec3& TargetAngle() const { return transformKeeper_.AngleTarget(); }
  void TargetAngle(const glm::vec3& v) { transformKeeper_.AngleTarget(v); }
  const glm::vec3& TargetScale() const { return transformKeeper_.ScaleTarget(); }
  void TargetScale(const glm::vec3& v) { transformKeeper_.ScaleTarget(v); }

  void SetRectangle(platform::UiRect* rectangle);
  // Stores the rectangle's current pose as the prepared one; t = 1 unless keepState.
  void PrepareToWork(bool keepState);
  void SetDefaultT(float t) { localT = t; }
  void SetTByDynamic(float t) { targetT = t; }
  void Run() { active = true; }
  void Stop() { active = false; }
  bool IsActive() const { return active; }
  void SetT(float t) { JobSetT(t); }
  void JobSetT(float t);
  void Enable(bool on);
  void DebugLogState();
  void Dispose();

  void Start() override {}
  void Update() override;

 private:
  platform::Engine& engine_;
  TransformKeeper transformKeeper_;
  platform::Ref<platform::UiRect> rectangle_;
  glm::vec3 anchoredPosition{0.0f};
  glm::vec2 rectSize{0.0f};
  glm::vec3 scale{0.0f};
  glm::vec3 angle{0.0f};
  float localT = 0.0f;
  float targetT = 0.0f;
  bool active = false;
};

}  // namespace HomeTools::Source::Design
