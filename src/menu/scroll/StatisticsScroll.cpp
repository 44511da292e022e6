/*
 * Keeps a target and a joint position and closes part of the gap between them each frame. Pointer
 * events start and end a touch; the movement in between is read from InputHS::DeltaMove during
 * Update, so the sampler must have run first. JointDelta hands each step to the row, which damps
 * it, moves the views and advances the joint through AddDeltaBackToJoin. TouchUp adds inertia and
 * picks the page boundary to settle on.
 */
#include "menu/scroll/StatisticsScroll.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "menu/scroll/ViewsLine.h"
#include "platform/ui/PointerEvent.h"
#include "toolkit/input/HandleObject.h"
#include "toolkit/input/InputHS.h"

namespace Architecture::Statistics {

using HomeTools::Input::InputHS;

StatisticsScroll::StatisticsScroll(HomeTools::Handling::HandleObject& handleArea,
                                   Interfaces::IStatistic& statistic_,
                                   const ScrollProperties& scrollProperties,
                                   ScreenConverter converter)
    : screenConverter(std::move(converter)), statistic(statistic_) {
  if (!screenConverter) screenConverter = [](glm::vec2 v) { return v; };
  clampDelta = statistic.StatisticsViewWidth();
  if (!(std::abs(clampDelta) > 0.0f)) {
    throw std::invalid_argument("a paged scroll needs a page width other than 0");
  }
  statistic.ViewLine().ConnectWithScroll(*this);
  handleArea.AddEvent(platform::PointerEventType::PointerDown, [this] { TouchDown(); });
  handleArea.AddEvent(platform::PointerEventType::PointerUp, [this] { TouchUp(); });
  deltaCollected.fill(0.0f);
  jointSpeedTouched = scrollProperties.JointSpeedTouched;
  jointSpeedFree = scrollProperties.JointSpeedFree;
  inertiaMultiplier = scrollProperties.InertiaMultiplier;
  inertiaMultiplierDelta = scrollProperties.InertiaMultiplierDelta;
  minCollectedDelta = clampDelta / 10.0f;
  // Needs the row connected above. A zero step moves nothing but marks the row as in motion, so
  // that a first Update at rest can report the page.
  AddDeltaEmpty();
}

void StatisticsScroll::Update() {
  // Comes first so that a vertical gesture ends the touch before this frame's movement reaches the
  // target.
  CheckLockByPageScroll();
  AddDeltaUnderTap();
  JointDelta();
  ResetDeltaWhenMax();
}

void StatisticsScroll::TouchDown() {
  touched = true;
  pageScrollChecked = false;
  scrollDirectCollector = {0.0f, 0.0f};
  scrollPositionBackup = scrollPosition;
  resetInertiaWhenUntouched = true;
}

void StatisticsScroll::AddDeltaEmpty() {
  statistic.ViewLine().AddDelta(0.0f, 0.0f);
}

void StatisticsScroll::CheckLockByPageScroll() {
  if (!touched || pageScrollChecked) return;
  scrollDirectCollector += screenConverter(InputHS::DeltaMove);
  const float x = std::abs(scrollDirectCollector.x), y = std::abs(scrollDirectCollector.y);
  if (x < scrollDirectSize && y < scrollDirectSize) return;
  // A vertical gesture lets go of the finger before it is classified, so it is not snapped.
  if (y > x) TouchUp();
  pageScrollChecked = true;
}

void StatisticsScroll::AddDeltaUnderTap() {
  if (!touched) return;
  const float d = screenConverter(InputHS::DeltaMove).x;
  scrollPosition += d * inertiaMultiplierDelta;
  CollectDeltaTouched(d);
}

// A ring of the last five frames' movement. A still finger writes zeros, so holding it for five
// frames before release leaves no inertia.
void StatisticsScroll::CollectDeltaTouched(float delta) {
  deltaCollectedMarker += 1;
  if (deltaCollectedMarker >= collectorSize) deltaCollectedMarker = 0;
  deltaCollected[static_cast<std::size_t>(deltaCollectedMarker)] = delta;
}

void StatisticsScroll::JointDelta() {
  const float speed = touched ? jointSpeedTouched : jointSpeedFree;
  const float d = (scrollPosition - scrollPositionJoint) * std::clamp(speed, 0.0f, 1.0f);
  ViewsLine& row = statistic.ViewLine();
  if (std::abs(d) > 0.01f) row.AddDelta(d, scrollPosition - scrollPositionJoint);
  if (std::abs(d) < 5.0f) row.SleepMotion();
}

// Shifts all three positions by two whole pages, so the gap, the drag distance and the page
// remainder stay the same: with w = 800, target -2500 and joint -2410 become -900 and -810.
void StatisticsScroll::ResetDeltaWhenMax() {
  const float w = clampDelta;
  if (scrollPosition > 3 * w && scrollPositionJoint > 3 * w) {
    scrollPosition -= 2 * w;
    scrollPositionJoint -= 2 * w;
    scrollPositionBackup -= 2 * w;
  }
  if (scrollPosition < -3 * w && scrollPositionJoint < -3 * w) {
    scrollPosition += 2 * w;
    scrollPositionJoint += 2 * w;
    scrollPositionBackup += 2 * w;
  }
}

// Takes effect once per touch, at the first damped step after release. If the target lay past an
// end, it is re-aimed to centre the end view: joint 120 with that view at x = 120 gives target 0.
void StatisticsScroll::CheckForResetInertiaWhenUntouched() {
  if (touched || !resetInertiaWhenUntouched) return;
  ViewsLine& row = statistic.ViewLine();
  if (row.resetScrollByTouchUp) {
    scrollPosition = scrollPositionJoint - row.positionClampDeflection;
    row.positionClampDeflection = 0;
    row.resetScrollByTouchUp = false;
  }
  resetInertiaWhenUntouched = false;
}

float StatisticsScroll::collectedSum() const {
  return std::accumulate(deltaCollected.begin(), deltaCollected.end(), 0.0f);
}

void StatisticsScroll::AddDistanceInertia() {
  scrollPosition += collectedSum() * inertiaMultiplier;
}

// With a multiplier of 0.5 this adds 0.3 of the sum to the 0.5 from AddDistanceInertia: five
// frames of 20 give 50 + 30 = 80.
void StatisticsScroll::AddPowerInertia() {
  scrollPosition += (collectedSum() / collectorSize) * (inertiaMultiplier * 3);
}

void StatisticsScroll::TouchUp() {
  if (!touched) return;
  // Inertia goes in before the snap so that the boundary is chosen from the landing point; the
  // collected deltas are cleared only afterwards because the snap reads them.
  AddDistanceInertia();
  AddPowerInertia();
  ClampPositionToCenter();
  ResetCollectedDelta();
  touched = false;
}

bool StatisticsScroll::CheckSleepMotion() const {
  return statistic.ViewLine().CheckSleepMotion();
}

void StatisticsScroll::ClampPositionToCenter() {
  if (!pageScrollChecked) return;
  const float w = clampDelta;
  const float p = scrollPosition;
  const float m = p - scrollPositionBackup;
  const float s = collectedSum();
  const float r = std::fmod(p, w);  // the sign of p, in (−W, W)
  float t;
  // A flick, more than a tenth of a page within five frames, goes on to the next boundary in its
  // direction: w = 800 and p = -850 moving left give r = -50 and t = -1600.
  if (std::abs(s) > minCollectedDelta) {
    if (m > 0 && s > 0) {
      t = p + (w - r);
    } else if (m <= 0 && s <= 0) {
      t = p - (r + w);
    } else {
      t = p - r;
    }
  } else if (m > 0) {
    const bool far = std::abs(r) > w / 2;
    if (p > 0) {
      t = far ? p + (w - r) : p - r;
    } else {
      t = far ? p - r : p + (w - r);
    }
  } else {
    t = std::abs(r) > w / 2 ? p - (r + w) : p - r;
  }
  // When p and the movement have opposite signs, the formulas can land a page further on: with w =
  // 800, a flick right at p = -750 gives t = 800, which is pulled back here to 0.
  if (std::abs(t - p) > w) t += t < p ? w : -w;
  scrollPosition = t;
}

}  // namespace Architecture::Statistics
