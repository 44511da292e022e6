/*
 * Runs the reserve as a countdown in fixed steps. onFixedUpdate drains it by the flight speed and
 * pushes it to the status display; once it is used up, EndReserve latches and CycleBadly becomes
 * 3. From then on the same method calls gameOverOnce a single time and slows the camera step by
 * step. Progress and score both use z plus the recentring shift, so a recentring must change the
 * two together.
 */
#include "course/SystemKilling.h"

#include <algorithm>
#include <cmath>

#include "course/CameraAnimation.h"
#include "course/FindByType.h"
#include "course/Finish.h"
#include "course/GameOverUI.h"
#include "course/PausePanel.h"
#include "course/StatusUI.h"
#include "names/Layers.h"
#include "names/SaveKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/storage/Settings.h"
#include "run/Badly.h"
#include "run/PlayOnce.h"

namespace {
const platform::Registration<SystemKilling> registration("SystemKilling", [](auto& t) {
  t.field("MaxDistance", &SystemKilling::MaxDistance);
  t.field("ReserveAdd", &SystemKilling::ReserveAdd);
  t.field("Convertation", &SystemKilling::Convertation);
  t.field("Sound_GameOver", &SystemKilling::Sound_GameOver);
  t.field("NoCollision", &SystemKilling::NoCollision);
  t.field("Lessons", &SystemKilling::Lessons);
  t.state("ReserveFloat", &SystemKilling::ReserveFloat);
  t.state("SpeedDown", &SystemKilling::SpeedDown);
  t.state("EndReserve", &SystemKilling::EndReserve);
  t.state("CycleBadly", &SystemKilling::CycleBadly);
  t.state("ScoreNaw", &SystemKilling::ScoreNaw);
  t.state("EnabledGameOver", &SystemKilling::EnabledGameOver);
  t.operation("AddReserv", &SystemKilling::AddReserv);
  t.operation("BadlySet", &SystemKilling::BadlySet);
  t.operation("RenderState", &SystemKilling::RenderState);
  // The negated comparisons also reject a value that is not a number, which a plain "<= 0" test
  // would let through.
  t.check([](const SystemKilling& k) -> std::string {
    if (!(k.Convertation > 0))
      return "field 'Convertation': must be above 0 (world units flown per reserve point)";
    if (!(k.MaxDistance > 0)) return "field 'MaxDistance': the course length must be above 0";
    return {};
  });
});

constexpr float kFullReserve = 100;
constexpr float kHitCost = 40;
constexpr float kEmpty = 0.5f;
constexpr float kLowReserve = 25;
constexpr float kSlowDown = 0.01f;

}  // namespace

void SystemKilling::onCreate() {
  const platform::Engine& e = engine();
  findByType(GameOverUi, e);
  findByType(StatusUi, e);
  findByType(PausePanel_, e);
  findByType(Finish_, e);
}

float SystemKilling::distance() const {
  return transform().position().z + resetFloatAdd_;
}

void SystemKilling::onFixedUpdate() {
  const auto* flight = object().getComponent<CameraAnimation>();
  // A non-positive rate is refused at load; guarded here so the reserve never turns NaN.
  SpeedDown = flight && Convertation > 0 ? flight->DoubleSpeed / Convertation : 0;
  // With DoubleSpeed 0.5 and Convertation 2 a step costs 0.25, so a full reserve reaches the 0.5
  // threshold after 398 steps.
  ReserveFloat -= SpeedDown;

  // Written as "not above" so a reserve that is not a number still ends the run.
  if (!(ReserveFloat > kEmpty) && !EndReserve) {
    // Never reset in this class: a refill after this point raises ReserveFloat but does not resume
    // the run.
    EndReserve = true;
    if (GameOverUI* over = findByType(GameOverUi, engine())) over->ShowGameOver();
    CycleBadly = 3;
    // RenderState is not called by this method once the run has ended, so the ring is emptied here
    // instead of keeping its last fraction.
    if (StatusUI* status = findByType(StatusUi, engine())) status->status = 0;
  } else if (!EndReserve) {
    RenderState();
  }

  if (CycleBadly != 3) return;
  if (!EnabledGameOver) gameOverOnce();
  if (auto* camera = object().getComponent<CameraAnimation>()) {
    // A speed of 0.035 goes to 0.025, 0.015 and 0.005; the next step switches the component off
    // instead of letting the speed turn negative.
    if (camera->speed > kSlowDown) {
      camera->speed -= kSlowDown;
    } else {
      camera->setEnabled(false);
    }
  }
}

void SystemKilling::gameOverOnce() {
  EnabledGameOver = true;
  platform::Engine& e = engine();
  if (Lessons) Lessons->setActive(false);
  if (PausePanel* pause = findByType(PausePanel_, e)) {
    if (pause->pauseButton) pause->pauseButton->setEnabled(false);
  }
  if (NoCollision) NoCollision->setActive(true);
  if (auto* badly = object().getComponent<Badly>()) badly->BadlyNaw = 2;
  playOnce(audioSourceOf(&object()), Sound_GameOver);
  if (auto* camera = object().getComponent<CameraAnimation>()) camera->Go = false;
  // The fraction is dropped: a distance of 812.9 scores 812.
  ScoreNaw = static_cast<int>(std::trunc(distance()));
  platform::Settings& s = e.settings();
  s.setInt(names::key::LastLevels, 0);
  if (GameOverUI* over = findByType(GameOverUi, e)) over->SetupScore(ScoreNaw);
  if (Finish* finish = findByType(Finish_, e)) {
    // Only a greater distance replaces the stored one; a level with no entry counts as 0, and an
    // empty name stores nothing.
    if (!finish->AssembleName.empty() && ScoreNaw > s.getInt(finish->AssembleName, 0)) {
      s.setInt(finish->AssembleName, ScoreNaw);
    }
  }
  object().setLayer(names::layer::IgnoreRay);
}

void SystemKilling::RenderState() {
  StatusUI* status = findByType(StatusUi, engine());
  if (!status) return;
  status->status = ReserveFloat / kFullReserve;
  // A reserve of 20 fills 0.2 of the ring and turns the warning on; exactly 25 does not.
  status->activeRedSync = ReserveFloat < kLowReserve;
  status->UpdateWayPercentage(MaxDistance > 0 ? distance() / MaxDistance : 0);
}

void SystemKilling::AddReserv() {
  const float sum = ReserveFloat + ReserveAdd;
  // A reserve of 80 plus 40 ends at 100 and the excess is lost. Clearing ReserveAdd keeps a second
  // call from adding the same amount again.
  ReserveFloat = std::min(sum, kFullReserve);
  ReserveAdd = 0;
  if (StatusUI* status = findByType(StatusUi, engine())) status->AddStatusVisual();
}

void SystemKilling::BadlySet() {
  // There is no floor here: a hit at 30 leaves -10, and the next running fixed step ends the run.
  ReserveFloat -= kHitCost;
  if (Finish* finish = findByType(Finish_, engine())) --finish->availableHits;
}
