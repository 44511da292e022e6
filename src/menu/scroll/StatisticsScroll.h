#pragma once
// The paged scroll: turns the finger's horizontal movement into a target position, lets the
// shown position (the joint) follow it, adds inertia at release and snaps the target to a page
// boundary. A dispatcher observer: its Update runs once per frame after the touch sampler. The
// target and the joint are abstract coordinates; only their changes move the views.

#include <array>
#include <functional>
#include <glm/vec2.hpp>

#include "menu/scroll/IStatistic.h"
#include "menu/scroll/ScrollProperties.h"
#include "toolkit/dispatch/IBehaviorSync.h"

namespace HomeTools::Handling {
class HandleObject;
}

namespace Architecture::Statistics {

class ViewsLine;

class StatisticsScroll : public HTools::IBehaviorSync {
 public:
  // Screen pixels → canvas units.
  using ScreenConverter = std::function<glm::vec2(glm::vec2)>;

  static constexpr int collectorSize = 5;
  static constexpr float scrollDirectSize = 9.0f;

  // Binds TouchDown/TouchUp to the drag area's pointer down/up. The content's page width must
  // not be zero (std::invalid_argument).
  StatisticsScroll(HomeTools::Handling::HandleObject& handleArea, Interfaces::IStatistic& statistic,
                   const ScrollProperties& scrollProperties, ScreenConverter screenConverter);

  float scrollPosition = 0;        // the target
  float scrollPositionJoint = 0;   // what the views show now; chases the target
  float scrollPositionBackup = 0;  // the target at the last touch-down

  void Start() override {}
  void Update() override;

  void TouchDown();
  void TouchUp();
  void AddDeltaEmpty();
  // Called by the row at each damped step: the one re-aim after a release.
  void CheckForResetInertiaWhenUntouched();

  void SetScrollBySteps(float deltaStep) { scrollPosition += clampDelta * deltaStep; }
  void BackToNormalStateWhenClamped(float deflection) {
    scrollPosition = scrollPositionJoint - deflection;
  }
  void AddDeltaBackToJoin(float delta) { scrollPositionJoint += delta; }
  bool CheckSleepMotion() const;
  void AddDistanceInertia();
  void AddPowerInertia();
  void CollectDeltaTouched(float delta);
  void ResetCollectedDelta() { deltaCollected.fill(0.0f); }
  void ClampPositionToCenter();

  float ClampDelta() const { return clampDelta; }
  bool Touched() const { return touched; }
  bool PageScrollChecked() const { return pageScrollChecked; }
  const std::array<float, collectorSize>& DeltaCollected() const { return deltaCollected; }
  int DeltaCollectedMarker() const { return deltaCollectedMarker; }
  Interfaces::IStatistic& Statistic() const { return statistic; }

 private:
  void CheckLockByPageScroll();
  void AddDeltaUnderTap();
  void JointDelta();
  void ResetDeltaWhenMax();
  float collectedSum() const;

  ScreenConverter screenConverter;
  Interfaces::IStatistic& statistic;
  float clampDelta = 0;
  float minCollectedDelta = 0;
  std::array<float, collectorSize> deltaCollected{};
  int deltaCollectedMarker = 0;
  float jointSpeedTouched = 0, jointSpeedFree = 0, inertiaMultiplier = 0,
        inertiaMultiplierDelta = 0;
  bool touched = false;
  bool pageScrollChecked = false;
  glm::vec2 scrollDirectCollector{0.0f, 0.0f};
  bool resetInertiaWhenUntouched = false;
};

}  // namespace Architecture::Statistics
