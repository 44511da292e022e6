/*
 * Turns a new touch into a shot. Each fixed step asks the touch gate for a finger to fire through,
 * shoot casts the ray, and the tag of the object hit decides the outcome in CreateExplosion. The
 * hit point reaches pooledBlast through PointRay, so it has to be stored before the target is
 * handled. AccessToTouch is closed while a hit is being handled and reopened on the way out.
 * Blasts are taken in turn from Explosions instead of being created.
 */
#include "run/ShotCentre.h"

#include "names/Tags.h"
#include "platform/core/Camera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "run/BaseSystem.h"
#include "run/CrashFull.h"
#include "run/Explosion.h"
#include "run/ShotRay.h"
#include "run/TagKind.h"
#include "run/TouchGate.h"

namespace {
const platform::Registration<ShotCentre> registration("ShotCentre", [](auto& t) {
  t.field("ShotInputLayer", &ShotCentre::ShotInputLayer);
  t.field("Explosions", &ShotCentre::Explosions);
  t.field("Other_force", &ShotCentre::Other_force);
  t.state("Count_of_explosion", &ShotCentre::Count_of_explosion);
  t.state("pyramide_index", &ShotCentre::pyramide_index);
  t.state("FutureExplosion", &ShotCentre::FutureExplosion);
  t.state("PointRay", &ShotCentre::PointRay);
  t.state("AccessToTouch", &ShotCentre::AccessToTouch);
  t.state("Hit_distance", &ShotCentre::Hit_distance);
  t.state("SaveTouch", &ShotCentre::SaveTouch);
  t.operation("EditorTouch", &ShotCentre::EditorTouch);
});
}  // namespace

void ShotCentre::onStart() {
  // The reach is 90% of the far plane, so a far plane of 100 gives 90.
  if (auto* camera = object().getComponent<platform::Camera>())
    Hit_distance = 0.9f * camera->farClipPlane;
}

void ShotCentre::onFixedUpdate() {
  platform::Input* input = engine().module<platform::Input>();
  if (!input) return;
  // Fingers the UI caught (the pause button, say) never shoot.
  const std::vector<platform::Touch>& touches = input->freeTouches();
  // The gate is asked even while AccessToTouch is false, so SaveTouch keeps following the finger
  // count. With SaveTouch at 1 and two touches it returns index 1 and stores 2; the same two
  // touches in the next step return -1.
  const int fire = TouchGate::newestTouch(SaveTouch, static_cast<int>(touches.size()));
  if (fire >= 0 && AccessToTouch) shoot(touches[static_cast<std::size_t>(fire)].position);
}

void ShotCentre::shoot(const glm::vec2& pixel) {
  const std::optional<platform::RaycastHit> hit =
      ShotRay::cast(*this, pixel, Hit_distance, ShotInputLayer.bits);
  if (!hit) return;
  AccessToTouch = false;
  PointRay = hit->point;
  // The object of the body the collider belongs to, or the collider's own object.
  platform::SceneObject* touched = hit->rigidbody ? &hit->rigidbody->object() : hit->object;
  if (touched) {
    CreateExplosion(*touched);
  } else {
    // CreateExplosion reopens the gate after a handled hit; with no object to pass to it, that has
    // to happen here.
    AccessToTouch = true;
  }
}

void ShotCentre::CreateExplosion(platform::SceneObject& Touched) {
  auto* run = object().getComponent<BaseSystem>();
  switch (tagKind(Touched.tag())) {
    case TagKind::Glass:
      if (auto* target = Touched.getComponent<CrashFull>())
        target->CrashToShards(pyramide_index, this);
      break;
    case TagKind::Blastable:
      // The time cost below is charged even when the pool has no blast to give.
      pooledBlast(Touched);
      // "ShotOther" costs the level's Del_Objects seconds, a pendulum one second.
      if (run) run->EnergyDel_other(Touched.tag() == names::tag::ShotOther ? 0 : -1);
      break;
    case TagKind::Pod:
      pooledBlast(Touched);
      if (run) run->EnergyDel_other(-1);
      break;
    case TagKind::ReturningPod:
    case TagKind::None:
      break;
  }
  AccessToTouch = true;
}

void ShotCentre::pooledBlast(platform::SceneObject& touched) {
  if (Explosions.empty()) return;
  // The index moves before it is used and wraps at the end: starting from 0 with three entries,
  // the shots use entries 1, 2, 0.
  ++Count_of_explosion;
  if (Count_of_explosion >= static_cast<int>(Explosions.size())) Count_of_explosion = 0;
  FutureExplosion = Explosions[static_cast<std::size_t>(Count_of_explosion)];
  platform::SceneObject* blastObject = FutureExplosion.get();
  // A null entry still uses up its turn; the next shot goes on to the following one.
  if (!blastObject) return;
  blastObject->transform().setPosition(PointRay);
  if (auto* blast = blastObject->getComponent<Explosion>()) {
    // The blast is already at the hit point and knows its target by the time inStart is called.
    blast->Touched = touched;
    blast->inStart(Other_force);
  }
}
