/*
 * Eases process toward targetProcess by a share of the remaining gap, so each step is smaller than
 * the last.
 */
#include "course/CoverFade.h"

#include <algorithm>
#include <cmath>
#include <utility>

void CoverFade::start(float target, std::function<void()> done) {
  targetProcess = target;
  active = true;
  doneAction_ = std::move(done);
}

void CoverFade::reset(float alpha) {
  process = alpha;
  targetProcess = alpha;
  active = false;
  doneAction_ = nullptr;
}

bool CoverFade::step(float rate) {
  if (!active) return false;
  process += (targetProcess - process) * std::clamp(rate, 0.0f, 1.0f);
  // The threshold is what ends the easing: from 0 to 1 at rate 0.5, the seventh step leaves 0.0078
  // and snaps to 1.
  if (std::fabs(process - targetProcess) < 0.01f) {
    active = false;
    process = targetProcess;
    if (doneAction_) {
      std::function<void()> done = std::exchange(doneAction_, nullptr);
      done();
    }
  }
  return true;
}
