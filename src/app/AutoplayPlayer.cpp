#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/AutoplayForecast.h"
#include "course/AddReserved.h"
#include "course/CameraAnimation.h"
#include "course/Finish.h"
#include "course/SystemKilling.h"
#include "names/Layers.h"
#include "names/Tags.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/UiSystem.h"
#include "run/BaseSystem.h"
#include "run/Force.h"
#include "run/ScaleBox.h"
#include "run/ShotCentre.h"
#include "run/TagKind.h"

namespace app {

namespace {

// Layers that block a player's view of a target: the rooms' walls, floors and props.
constexpr unsigned kViewBlockers = names::layer::bit(names::layer::Default);
// The camera's sphere when it has none of its own.
constexpr float kCameraRadius = 0.45f;
// Forgotten objects are dropped from the player's memory this often (game seconds).
constexpr double kForgetEvery = 2.0;

// The object a shot on this hit is for: the body's object, or the collider's own.
const platform::SceneObject* shotObject(const platform::RaycastHit& hit) {
  return hit.rigidbody ? &hit.rigidbody->object() : hit.object;
}

}  // namespace

void AutoplayPlayer::feed(platform::TouchPhase phase, const glm::vec2& pixel) {
  platform::Input* input = engine_.module<platform::Input>();
  if (!input) return;
  platform::ScriptedTouch t;
  t.finger = 0;
  t.phase = phase;
  t.position = pixel;
  input->feed(t);
}

platform::SceneObject* AutoplayPlayer::playerCamera() {
  // Found once per scene rather than by a walk of the whole scene every frame.
  if (!camera_) camera_ = platform::Ref<platform::SceneObject>(engine_.find("Main Camera"));
  platform::SceneObject* camera = camera_.get();
  if (camera && (parts_.of.get() != camera || parts_.components != camera->components().size())) {
    parts_.of = platform::Ref<platform::SceneObject>(camera);
    parts_.components = camera->components().size();
    parts_.view = platform::Ref<platform::Camera>(camera->getComponent<platform::Camera>());
    parts_.run = platform::Ref<BaseSystem>(camera->getComponent<BaseSystem>());
    parts_.reserve = platform::Ref<SystemKilling>(camera->getComponent<SystemKilling>());
    parts_.flight = platform::Ref<CameraAnimation>(camera->getComponent<CameraAnimation>());
    parts_.sphere =
        platform::Ref<platform::SphereCollider>(camera->getComponent<platform::SphereCollider>());
    parts_.shooter = platform::Ref<ShotCentre>(camera->getComponent<ShotCentre>());
  }
  return camera;
}

void AutoplayPlayer::watchRun() {
  if (runOver_) return;
  const double now = engine_.time().time();
  if (endedAt_ < 0) {
    platform::SceneObject* camera = playerCamera();
    const BaseSystem* run = camera ? parts_.run.get() : nullptr;
    if (run && (run->finished || run->time_up == 2)) endedAt_ = now;
    // A reserve run ends at the finish line's rest point or when the reserve runs out.
    const SystemKilling* reserve = camera ? parts_.reserve.get() : nullptr;
    if (reserve && reserve->EndReserve) endedAt_ = now;
    if (reserve && !finish_) finish_ = platform::Ref<Finish>(engine_.findObjectOfType<Finish>());
    if (reserve && finish_ && finish_->Process == 2) endedAt_ = now;
    return;
  }
  runOver_ = now - endedAt_ >= kAfterRunSeconds;
}

void AutoplayPlayer::endFrame() {
  watchRun();
  const long steps = engine_.time().stepCount();
  const bool stepped = steps != lastSteps_;
  lastSteps_ = steps;
  platform::Input* input = engine_.module<platform::Input>();
  if (!input) return;

  switch (finger_) {
    case Finger::Pressing:
      // Held until a physics step has seen the finger down.
      if (input->touchCount() > 0 && stepped) {
        feed(platform::TouchPhase::Ended, pixel_);
        finger_ = Finger::Releasing;
      }
      break;
    case Finger::Releasing:
      // Up until a physics step has seen no finger, so the next landing raises the count again.
      if (input->touchCount() == 0 && stepped) finger_ = Finger::Up;
      break;
    case Finger::Up:
      break;
  }
  if (engine_.time().timeScale() <= 0) return;
  platform::SceneObject* camera = playerCamera();
  if (!camera) return;
  platform::Camera* view = parts_.view.get();
  if (!view) return;
  forgetGone();
  // The player looks every frame (it follows how obstacles move) but taps only with a free finger.
  std::optional<Choice> choice = choose(*camera, *view);
  if (finger_ != Finger::Up || engine_.time().time() < nextTapAt_) return;
  // A finger the UI would catch (a cover still fading, a panel) taps nothing in the level: wait.
  platform::UiSystem* ui = engine_.module<platform::UiSystem>();
  if (choice && ui && ui->overCatchingGraphic(choice->pixel)) choice.reset();
  if (choice) tap(*choice);
}

void AutoplayPlayer::tap(const Choice& choice) {
  const double now = engine_.time().time();
  Sight& sight = sightOf(*choice.target);
  if (sight.readyAt < 0) sight.readyAt = now + skill_.reactionDelay();
  if (now < sight.readyAt) return;
  glm::vec2 pixel = choice.pixel + skill_.aimError(choice.distance, sight.pixelSpeed);
  // An aim that would land on a button (pause) taps the target after all.
  platform::UiSystem* ui = engine_.module<platform::UiSystem>();
  if (ui && ui->overCatchingGraphic(pixel)) pixel = choice.pixel;
  // A hand is never pixel-exact: a little jitter, the same for the same seed.
  pixel_ =
      pixel + glm::vec2(engine_.random().range(-2.0f, 2.0f), engine_.random().range(-2.0f, 2.0f));
  feed(platform::TouchPhase::Began, pixel_);
  finger_ = Finger::Pressing;
  ++taps_;
  if (choice.costly) ++costlyTaps_;
  if (choice.hasty) ++hastyTaps_;
  ++sight.shots;
  sight.lastShotAt = now;
  // Should the target still be there, seeing the miss and aiming again takes another reaction.
  sight.readyAt = now + skill_.reactionDelay();
  nextTapAt_ = now + skill_.tapInterval();
}

AutoplayPlayer::Sight& AutoplayPlayer::sightOf(const platform::SceneObject& object) {
  Sight& sight = sights_[object.lifeToken().get()];
  if (!sight.object)
    sight.object = platform::Ref<platform::SceneObject>(const_cast<platform::SceneObject&>(object));
  return sight;
}

bool AutoplayPlayer::noticed(Sight& sight, const glm::vec2& pixel) {
  const double now = engine_.time().time();
  if (sight.pixelAt < 0) {
    sight.overlooked = skill_.overlooks(pixel, engine_.screenSize());
  } else if (now > sight.pixelAt) {
    sight.pixelSpeed = glm::length(pixel - sight.pixel) / static_cast<float>(now - sight.pixelAt);
  }
  sight.pixel = pixel;
  sight.pixelAt = now;
  return !sight.overlooked;
}

void AutoplayPlayer::track(Sight& sight, const glm::vec3& offset) {
  const double now = engine_.time().time();
  if (sight.seenAt >= 0 && now > sight.seenAt) {
    sight.relativeVelocity = (offset - sight.offset) / static_cast<float>(now - sight.seenAt);
    sight.moving = true;
  }
  sight.offset = offset;
  sight.seenAt = now;
}

void AutoplayPlayer::forgetGone() {
  const double now = engine_.time().time();
  if (now - forgotAt_ < kForgetEvery) return;
  forgotAt_ = now;
  std::erase_if(sights_, [](const auto& entry) { return !entry.second.object; });
}

AutoplayPlayer::Eye AutoplayPlayer::eyeOf(platform::SceneObject& camera) const {
  Eye eye;
  eye.position = camera.transform().position();
  const float step = engine_.time().fixedDeltaTime();
  if (const auto* run = parts_.run.get()) eye.speed = run->Current_speed / step;
  if (const auto* flight = parts_.flight.get()) eye.speed = flight->DoubleSpeed / step;
  const auto* sphere = parts_.sphere.get();
  eye.radius = (sphere ? sphere->radius() : kCameraRadius) + kClearance;
  return eye;
}

std::optional<AutoplayPlayer::Choice> AutoplayPlayer::choose(platform::SceneObject& camera,
                                                             platform::Camera& view) {
  unsigned shootMask = platform::kDefaultRaycastLayers;
  if (auto* shooter = parts_.shooter.get()) shootMask = shooter->ShotInputLayer.bits;
  const Eye eye = eyeOf(camera);
  if (const auto* reserve = parts_.reserve.get()) {
    // A reserve level: hazards in the path are tapped away first, then sealed capsules opened.
    // Props answer the plain tap on them, whatever the shooter's layers.
    constexpr unsigned tapMask = platform::kDefaultRaycastLayers;
    auto liveHazard = [](const platform::SceneObject& o) {
      if (o.tag() != names::tag::Badly) return false;
      const auto* shrink = o.getComponent<ScaleBox>();
      return !shrink || shrink->One;
    };
    if (auto choice = obstacleInPath(eye.position, view, names::layer::bit(names::layer::Prop),
                                     tapMask, liveHazard)) {
      return choice;
    }
    return nearestReachable(eye.position, view, tapMask,
                            sealedCapsules(eye.position, reserve->ReserveFloat));
  }
  if (auto choice = threat(eye, view, shootMask)) return choice;
  return nearestReachable(eye.position, view, shootMask, glassTargets());
}

std::optional<AutoplayPlayer::Choice> AutoplayPlayer::threat(const Eye& eye, platform::Camera& view,
                                                             unsigned shootMask) {
  const auto* run = parts_.run.get();
  if (!run || run->finished) return std::nullopt;
  const double now = engine_.time().time();
  const float lead = static_cast<float>(skill_.threatLead());
  std::optional<Choice> best;
  float soonest = lead;
  auto consider = [&](platform::SceneObject& o) {
    const TagKind kind = tagKind(o.tag());
    if (!isObstacle(kind)) return true;
    const glm::vec3 p = o.transform().position();
    const float ahead = p.z - eye.position.z;
    if (ahead < -2.0f || ahead > kObstacleRange) return true;
    Sight& sight = sightOf(o);
    if (sight.colliders.empty() && !sight.collidersKnown) {
      for (platform::Collider* c : AutoplayForecast::collidersOf(o))
        sight.colliders.emplace_back(c);
      sight.collidersKnown = true;
    }
    std::vector<platform::Collider*>& colliders = colliders_;
    colliders.clear();
    for (const auto& c : sight.colliders)
      if (c) colliders.push_back(c.get());
    // Follow the obstacle's nearest point, not its object: a pendulum's object is its pivot,
    // while its weight swings.
    track(sight,
          (colliders.empty() ? p : colliders.front()->closestPoint(eye.position)) - eye.position);
    // A returning pod cannot be shot; a shot must cost less than the hit, unless the hit ends
    // the run.
    if (!isShootableObstacle(kind)) return true;
    const int shotCost = o.tag() == names::tag::ShotOther ? run->Del_Objects : 1;
    if (shotCost >= run->Delete_collision && run->_Time > run->Delete_collision) return true;
    if (sight.shots >= kShotsPerObstacle || now - sight.lastShotAt < kReshotWait) return true;
    glm::vec3 velocity = sight.relativeVelocity;
    if (!sight.moving) {
      const platform::Rigidbody* body = colliders.empty() ? o.getComponent<platform::Rigidbody>()
                                                          : colliders.front()->attachedRigidbody();
      velocity = (body && !body->isKinematic() ? body->velocity() : glm::vec3(0.0f)) -
                 glm::vec3(0, 0, eye.speed);
    }
    const auto meets =
        AutoplayForecast::meets(colliders, eye.position, velocity, eye.radius, soonest);
    bool hasty = false;
    float when = meets.value_or(soonest);
    if (!meets) {
      // Near the flight but clear of it: a hasty player may shoot it all the same.
      const auto near =
          AutoplayForecast::meets(colliders, eye.position, velocity, eye.radius + 1.0f, soonest);
      if (!near) return true;
      if (sight.nearMiss < 0) sight.nearMiss = skill_.shootsNearMiss() ? 1 : 0;
      if (sight.nearMiss == 0) return true;
      hasty = true;
      when = *near;
    }
    std::optional<glm::vec2> pixel = reachable(p, o, view, shootMask);
    if (!pixel) {
      for (platform::Collider* c : colliders) {
        if ((pixel = reachable(c->closestPoint(eye.position), o, view, shootMask))) break;
      }
    }
    if (!pixel || !noticed(sight, *pixel)) return true;
    if (best && when >= soonest) return true;
    soonest = when;
    best = Choice{*pixel, &o, std::max(0.0f, ahead), true, hasty};
    return true;
  };
  for (platform::SceneObject* o : candidates_.obstacles()) consider(*o);
  return best;
}

std::optional<AutoplayPlayer::Choice> AutoplayPlayer::obstacleInPath(
    const glm::vec3& eye, platform::Camera& view, unsigned probeMask, unsigned shootMask,
    const std::function<bool(const platform::SceneObject&)>& wanted) {
  platform::PhysicsWorld* world = engine_.module<platform::PhysicsWorld>();
  if (!world) return std::nullopt;
  // The flight is straight along +z: probe the corridor the camera's body sweeps.
  constexpr float r = 0.55f;
  const std::array<glm::vec3, 5> offsets = {glm::vec3(0, 0, 0), glm::vec3(r, 0, 0),
                                            glm::vec3(-r, 0, 0), glm::vec3(0, r, 0),
                                            glm::vec3(0, -r, 0)};
  std::optional<platform::RaycastHit> nearest;
  for (const glm::vec3& o : offsets) {
    auto hit =
        world->raycast(eye + o + glm::vec3(0, 0, 0.6f), {0, 0, 1}, kObstacleRange, probeMask);
    if (!hit) continue;
    const platform::SceneObject* target = shotObject(*hit);
    if (!target || !wanted(*target)) continue;
    if (!nearest || hit->distance < nearest->distance) nearest = hit;
  }
  if (!nearest) return std::nullopt;
  const platform::SceneObject& target = *shotObject(*nearest);
  // Aim at the face coming towards the camera, or at the object's centre if that is hidden.
  std::optional<glm::vec2> pixel = reachable(nearest->point, target, view, shootMask);
  if (!pixel) pixel = reachable(target.transform().position(), target, view, shootMask);
  if (!pixel || !noticed(sightOf(target), *pixel)) return std::nullopt;
  return Choice{*pixel, &target, nearest->distance, false, false};
}

const std::vector<const platform::SceneObject*>& AutoplayPlayer::glassTargets() {
  std::vector<const platform::SceneObject*>& glass = targets_;
  glass.clear();
  for (const platform::SceneObject* o : candidates_.glass())
    if (tagKind(o->tag()) == TagKind::Glass) glass.push_back(o);
  return glass;
}

const std::vector<const platform::SceneObject*>& AutoplayPlayer::sealedCapsules(
    const glm::vec3& eye, float reserve) {
  std::vector<const platform::SceneObject*>& sealed = targets_;
  sealed.clear();
  for (const platform::SceneObject* capsule : candidates_.capsules()) {
    const Force* f = capsule->getComponent<Force>();
    if (!f) continue;
    // Still sealed: its blast (the refill) has not been set off yet.
    if (!f->ExplosionAdd || !f->Explosion) continue;
    const auto* refill = f->Explosion->getComponent<AddReserved>();
    if (!refill) continue;
    // The reserve is capped: a capsule opened while the refill would spill over is saved for
    // later, until it comes close.
    const float ahead = f->object().transform().position().z - eye.z;
    if (reserve + static_cast<float>(refill->ThisAdd) > kFullReserve && ahead > kCapsuleClose)
      continue;
    sealed.push_back(&f->object());
  }
  return sealed;
}

std::optional<AutoplayPlayer::Choice> AutoplayPlayer::nearestReachable(
    const glm::vec3& eye, platform::Camera& view, unsigned mask,
    const std::vector<const platform::SceneObject*>& candidates) {
  std::optional<Choice> best;
  float bestAhead = kTargetRange;
  for (const platform::SceneObject* o : candidates) {
    const glm::vec3 p = o->transform().position();
    const float ahead = p.z - eye.z;
    if (ahead < 2.0f || ahead >= bestAhead) continue;
    if (auto pixel = reachable(p, *o, view, mask)) {
      if (!noticed(sightOf(*o), *pixel)) continue;
      best = Choice{*pixel, o, glm::length(p - eye), false, false};
      bestAhead = ahead;
    }
  }
  return best;
}

std::optional<glm::vec2> AutoplayPlayer::reachable(const glm::vec3& point,
                                                   const platform::SceneObject& target,
                                                   platform::Camera& view, unsigned shootMask) {
  platform::PhysicsWorld* world = engine_.module<platform::PhysicsWorld>();
  if (!world) return std::nullopt;
  const glm::vec3 s = view.worldToScreenPoint(point);
  const glm::ivec2 screen = engine_.screenSize();
  constexpr float margin = 8.0f;
  if (s.z <= 0 || s.x < margin || s.y < margin || s.x > static_cast<float>(screen.x) - margin ||
      s.y > static_cast<float>(screen.y) - margin) {
    return std::nullopt;
  }
  const glm::vec2 pixel(s.x, s.y);
  const platform::Ray ray = view.screenPointToRay(pixel);
  const float reach = 0.9f * view.farClipPlane;
  // What the shot itself would hit, and nothing solid in front of it.
  auto shot = world->raycast(ray, reach, shootMask);
  if (!shot || shotObject(*shot) != &target) return std::nullopt;
  if (auto wall = world->raycast(ray, shot->distance, kViewBlockers);
      wall && wall->distance < shot->distance - 0.05f) {
    return std::nullopt;
  }
  return pixel;
}

}  // namespace app
