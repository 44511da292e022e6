#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "course/AddReserved.h"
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

// The object a shot on this hit is for: the body's object, or the collider's own.
const platform::SceneObject* shotObject(const platform::RaycastHit& hit) {
  return hit.rigidbody ? &hit.rigidbody->object() : hit.object;
}

}  // namespace

void AutoplayPlayer::setSkill(double skill, std::uint64_t seed) {
  skill_ = std::clamp(skill, 0.0, 1.0);
  // Its own sequence, so a weaker player leaves the game's random numbers alone.
  skillRandom_.setSeed(seed ^ 0x5eed5c111ULL);
}

bool AutoplayPlayer::reacted() {
  if (skill_ >= 1.0) return true;
  const double now = engine_.time().time();
  if (reactAt_ < 0) {
    const float lateness = kWorstReaction * static_cast<float>(1.0 - skill_);
    reactAt_ = now + skillRandom_.range(0.5f * lateness, 1.5f * lateness);
  }
  if (now < reactAt_) return false;
  reactAt_ = -1;
  return true;
}

glm::vec2 AutoplayPlayer::missAim(const glm::vec2& pixel) {
  if (skill_ >= 1.0) return pixel;
  const float missShare = kWorstMissShare * static_cast<float>(1.0 - skill_);
  if (skillRandom_.range(0.0f, 1.0f) >= missShare) return pixel;
  const float angle = skillRandom_.range(0.0f, 6.2831853f);
  return pixel + kMissPixels * glm::vec2(std::cos(angle), std::sin(angle));
}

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
  return camera_.get();
}

void AutoplayPlayer::watchRun() {
  if (runOver_) return;
  const double now = engine_.time().time();
  if (endedAt_ < 0) {
    platform::SceneObject* camera = playerCamera();
    const BaseSystem* run = camera ? camera->getComponent<BaseSystem>() : nullptr;
    if (run && (run->finished || run->time_up == 2)) endedAt_ = now;
    // A reserve run ends at the finish line's rest point or when the reserve runs out.
    const SystemKilling* reserve = camera ? camera->getComponent<SystemKilling>() : nullptr;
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
      return;
    case Finger::Releasing:
      // Up until a physics step has seen no finger, so the next landing raises the count again.
      if (input->touchCount() == 0 && stepped) finger_ = Finger::Up;
      return;
    case Finger::Up:
      break;
  }
  if (engine_.time().timeScale() <= 0) return;
  platform::SceneObject* camera = playerCamera();
  if (!camera) return;
  platform::Camera* view = camera->getComponent<platform::Camera>();
  if (!view) return;
  std::optional<glm::vec2> pixel = choose(*camera, *view);
  // A finger the UI would catch (a cover still fading, a panel) taps nothing in the level: wait.
  platform::UiSystem* ui = engine_.module<platform::UiSystem>();
  if (pixel && ui && ui->overCatchingGraphic(*pixel)) pixel.reset();
  if (!pixel) reactAt_ = -1;
  if (pixel && reacted()) {
    // A miss that would land on a button (pause) taps the target after all.
    if (const glm::vec2 off = missAim(*pixel); !ui || !ui->overCatchingGraphic(off)) pixel = off;
    // A hand is never pixel-exact: a little jitter, the same for the same seed.
    pixel_ = *pixel +
             glm::vec2(engine_.random().range(-2.0f, 2.0f), engine_.random().range(-2.0f, 2.0f));
    feed(platform::TouchPhase::Began, pixel_);
    finger_ = Finger::Pressing;
    ++taps_;
  }
}

std::optional<glm::vec2> AutoplayPlayer::choose(platform::SceneObject& camera,
                                                platform::Camera& view) {
  unsigned shootMask = platform::kDefaultRaycastLayers;
  if (auto* shooter = camera.getComponent<ShotCentre>()) shootMask = shooter->ShotInputLayer.bits;
  const glm::vec3 eye = camera.transform().position();
  if (camera.getComponent<SystemKilling>()) {
    // A reserve level: hazards in the path are tapped away first, then sealed capsules opened.
    // Props answer the plain tap on them, whatever the shooter's layers.
    constexpr unsigned tapMask = platform::kDefaultRaycastLayers;
    auto liveHazard = [](const platform::SceneObject& o) {
      if (o.tag() != names::tag::Badly) return false;
      const auto* shrink = o.getComponent<ScaleBox>();
      return !shrink || shrink->One;
    };
    if (auto pixel =
            obstacleInPath(eye, view, names::layer::bit(names::layer::Prop), tapMask, liveHazard)) {
      return pixel;
    }
    return sealedCapsule(eye, view, tapMask);
  }
  auto shootable = [](const platform::SceneObject& o) {
    // A returning pod is in the way too, but a shot does nothing to it.
    return isShootableObstacle(tagKind(o.tag()));
  };
  if (auto pixel = obstacleInPath(eye, view, shootMask, shootMask, shootable)) return pixel;
  return glassTarget(eye, view, shootMask);
}

std::optional<glm::vec2> AutoplayPlayer::obstacleInPath(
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
  if (auto pixel = reachable(nearest->point, target, view, shootMask)) return pixel;
  return reachable(target.transform().position(), target, view, shootMask);
}

std::optional<glm::vec2> AutoplayPlayer::glassTarget(const glm::vec3& eye, platform::Camera& view,
                                                     unsigned shootMask) {
  std::vector<const platform::SceneObject*> glass;
  engine_.forEachObject([&](platform::SceneObject& o) {
    if (tagKind(o.tag()) == TagKind::Glass && o.activeInHierarchy()) glass.push_back(&o);
  });
  return nearestReachable(eye, view, shootMask, glass);
}

std::optional<glm::vec2> AutoplayPlayer::sealedCapsule(const glm::vec3& eye, platform::Camera& view,
                                                       unsigned tapMask) {
  std::vector<const platform::SceneObject*> sealed;
  for (const Force* f : engine_.findObjectsOfType<Force>()) {
    // Still sealed: its blast (the refill) has not been set off yet.
    if (f->ExplosionAdd && f->Explosion && f->Explosion->getComponent<AddReserved>())
      sealed.push_back(&f->object());
  }
  return nearestReachable(eye, view, tapMask, sealed);
}

std::optional<glm::vec2> AutoplayPlayer::nearestReachable(
    const glm::vec3& eye, platform::Camera& view, unsigned mask,
    const std::vector<const platform::SceneObject*>& candidates) {
  std::optional<glm::vec2> best;
  float bestAhead = kTargetRange;
  for (const platform::SceneObject* o : candidates) {
    const glm::vec3 p = o->transform().position();
    const float ahead = p.z - eye.z;
    if (ahead < 2.0f || ahead >= bestAhead) continue;
    if (auto pixel = reachable(p, *o, view, mask)) {
      best = pixel;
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
