/*
 * Moves its object along z to the record distance saved for a level, hides it once progress has
 * reached the finish's level number, and switches a sprite on after a delay.
 */
#include "course/RecordUse.h"

#include "course/Finish.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/storage/Settings.h"

namespace {
const platform::Registration<RecordUse> registration("RecordUse", [](auto& t) {
  t.field("FinishObj", &RecordUse::FinishObj);
  t.field("Sprite", &RecordUse::Sprite);
  t.state("Distance", &RecordUse::Distance);
  t.operation("ShowSprite", &RecordUse::ShowSprite);
});

constexpr double kSpriteDelay = 7;
}  // namespace

void RecordUse::onCreate() {
  const Finish* finish = FinishObj ? FinishObj->getComponent<Finish>() : nullptr;
  if (!finish) return;
  const platform::Settings& s = engine().settings();
  // With no level name or no saved record the distance is 0. A record of 120 puts the object at z
  // 120, with x and y kept.
  Distance = finish->AssembleName.empty() ? 0 : s.getInt(finish->AssembleName, 0);
  platform::Transform& t = transform();
  glm::vec3 p = t.position();
  p.z = static_cast<float>(Distance);
  t.setPosition(p);
  // For a NewAssembleL of 5, a highest finished room of 5 hides the object and 4 leaves it on.
  if (Finish::GetMaxFinishedRoom(s) >= finish->NewAssembleL) object().setActive(false);
}

void RecordUse::onStart() {
  startRoutine(ShowSprite(), "ShowSprite");
}

platform::Routine RecordUse::ShowSprite() {
  // The wait suspends only this routine, so the level runs on during the 7 seconds.
  co_await platform::waitSeconds(kSpriteDelay);
  if (Sprite) Sprite->setActive(true);
}
