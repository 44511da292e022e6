/*
 * Passes a body's collisions on, as breaks, to the CrashFull it refers to. onCreate finds the
 * shooter and onStart starts the routine that opens the gate BlockCollisions. After that, hit()
 * filters by force, breaks the target at the shooter's current shard index and, if CanCrash is
 * set, asks the listener reached through the target for its sound.
 */
#include "run/CollisionFullCrash.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "run/BaseSystem.h"
#include "run/CrashFull.h"
#include "run/SceneLookup.h"
#include "run/ShotCentre.h"

namespace {
const platform::Registration<CollisionFullCrash> registration("CollisionFullCrash", [](auto& t) {
  t.field("minForce", &CollisionFullCrash::minForce);
  t.field("TransEvents", &CollisionFullCrash::TransEvents);
  t.field("CanCrash", &CollisionFullCrash::CanCrash);
  t.state("pyramideIndex", &CollisionFullCrash::pyramideIndex);
  t.state("BlockCollisions", &CollisionFullCrash::BlockCollisions);
  t.operation("UnblockCollisions", &CollisionFullCrash::UnblockCollisions);
});
}  // namespace

void CollisionFullCrash::onCreate() {
  // Every glass target asks for the shooter as it is created.
  pyramideIndex = SceneLookup::of(engine()).findObjectOfType<ShotCentre>();
}

void CollisionFullCrash::onStart() {
  startRoutine(UnblockCollisions(), "UnblockCollisions");
}

platform::Routine CollisionFullCrash::UnblockCollisions() {
  co_await platform::waitSeconds(1);
  BlockCollisions = true;
}

void CollisionFullCrash::onCollisionEnter(const platform::Collision& collision) {
  hit(collision.velocity);
}

void CollisionFullCrash::hit(const glm::vec3& velocity) {
  if (!BlockCollisions || !TransEvents) return;
  const float s = velocity.x + velocity.y + velocity.z;
  // A velocity of (3, -4, 0) sums to -1, so the value compared is 1; the negated test also turns
  // away a NaN sum.
  if (!(std::fabs(s) > minForce)) return;
  CrashFull& target = *TransEvents;
  // Must come before CrashToShards, which reads the flag to decide on the extra time.
  target.Is_pyramide = false;
  ShotCentre* shooter = pyramideIndex.get();
  // With no shooter the index passed is 0 and none is written back.
  target.CrashToShards(shooter ? shooter->pyramide_index : 0, shooter);
  if (!CanCrash || !target.BaseComponent) return;
  if (platform::SceneObject* listener = target.BaseComponent->ListenerOf.get()) {
    if (auto* sound = listener->getComponent<CrashFull>())
      sound->startRoutine(sound->SoundPlay(), "SoundPlay");
  }
}
