#pragma once
// `shardline --autoplay`: a player that taps what a good player would, through the same touch
// path as a finger. Each frame it looks ahead of "Main Camera". In a time-budget level it shoots
// an obstacle only when that obstacle will meet the camera soon (it follows each obstacle's motion
// relative to the camera) and a shot costs less than the hit; otherwise it shoots the nearest
// glass target that is in range, on screen and reached by the shot's ray. Obstacles that swing
// clear, or stand beside the flight, are left alone: a shot at them only costs time. In a reserve
// level (taps cost nothing there) it taps the hazards in the flight path away and opens the sealed
// reserve capsules ahead. A tap is held until a physics step has seen it and released until a
// step has seen the screen empty, so the shooter's finger-count gate fires once per tap. Small
// aim jitter comes from the engine's random numbers, so a run is the same for the same seed.
// How well it plays is its `AutoplaySkill` (`setSkill`): reaction, aim, attention, tap rate and
// the judgement of obstacles. What it may tap comes from `AutoplayCandidates`, a list kept from the
// scene's events, so it never walks the whole scene in a frame.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <vector>

#include "app/AutoplayCandidates.h"
#include "app/AutoplaySkill.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Touch.h"

namespace platform {
class Camera;
class Collider;
class Engine;
struct LifeToken;
class SceneObject;
class SphereCollider;
}  // namespace platform

class BaseSystem;
class CameraAnimation;
class Finish;
class ShotCentre;
class SystemKilling;

namespace app {

class AutoplayPlayer : public platform::EngineModule {
 public:
  explicit AutoplayPlayer(platform::Engine& engine) : engine_(engine), candidates_(engine) {}

  // Decides at the end of each frame; the touch it feeds applies at the next frame's start.
  void endFrame() override;

  // How far ahead (world units along the flight) targets and obstacles are considered.
  static constexpr float kTargetRange = 38.0f;
  static constexpr float kObstacleRange = 34.0f;
  // Shots at one obstacle before the player gives up on clearing it, and the pause after each
  // so the blast shows where it sends the obstacle.
  static constexpr int kShotsPerObstacle = 3;
  static constexpr double kReshotWait = 0.25;
  // The safety margin around the camera's sphere when judging whether an obstacle meets it.
  static constexpr float kClearance = 0.05f;
  // A reserve capsule whose refill would spill over the full reserve is opened only this close.
  static constexpr float kCapsuleClose = 14.0f;
  static constexpr float kFullReserve = 100.0f;

  int taps() const { return taps_; }
  // Taps that cost time in a time-budget level (at obstacles), and those of them that went at an
  // obstacle the forecast did not see meeting the camera (a weaker player's hasty shots).
  int costlyTaps() const { return costlyTaps_; }
  int hastyTaps() const { return hastyTaps_; }
  // 1 (the default) is the best player; lower skills are weaker (see AutoplaySkill).
  void setSkill(double skill, std::uint64_t seed) { skill_ = AutoplaySkill(skill, seed); }
  double skill() const { return skill_.level(); }
  // The level's run has ended (finished or out of time) and a few seconds of its result screen
  // have played; an unattended run without a time limit stops here.
  bool runOver() const { return runOver_; }
  static constexpr double kAfterRunSeconds = 5.0;

 private:
  enum class Finger { Up, Pressing, Releasing };

  // What the player knows of one object it has looked at.
  struct Sight {
    platform::Ref<platform::SceneObject> object;  // also keeps the map's key alive
    bool overlooked = false;
    int nearMiss = -1;    // a weaker player's once-made choice to shoot it anyway (-1 undecided)
    double readyAt = -1;  // when the tap may come (-1: not chosen yet)
    int shots = 0;
    double lastShotAt = -1e9;
    glm::vec3 offset{0.0f};  // from the camera, at `seenAt`
    glm::vec3 relativeVelocity{0.0f};
    bool moving = false;  // relativeVelocity is measured
    double seenAt = -1;
    glm::vec2 pixel{0.0f};
    double pixelAt = -1;
    float pixelSpeed = 0;
    std::vector<platform::Ref<platform::Collider>> colliders;  // an obstacle's, found once
    bool collidersKnown = false;
  };
  struct Choice {
    glm::vec2 pixel{0.0f};
    const platform::SceneObject* target = nullptr;
    float distance = 0;
    bool costly = false;  // a shot costs time
    bool hasty = false;   // not in the way by the forecast
  };
  struct Eye {
    glm::vec3 position{0.0f};
    float speed = 0;   // forward, world units per second
    float radius = 0;  // the camera's sphere plus the clearance
  };

  std::optional<Choice> choose(platform::SceneObject& camera, platform::Camera& view);
  std::optional<Choice> threat(const Eye& eye, platform::Camera& view, unsigned shootMask);
  // The nearest object in the camera's corridor that `wanted` accepts (probed on `probeMask`),
  // if a tap or shot (on `shootMask`) can reach it.
  std::optional<Choice> obstacleInPath(
      const glm::vec3& eye, platform::Camera& view, unsigned probeMask, unsigned shootMask,
      const std::function<bool(const platform::SceneObject&)>& wanted);
  // The sealed reserve capsules worth opening now, and the glass targets (in a kept list).
  const std::vector<const platform::SceneObject*>& sealedCapsules(const glm::vec3& eye,
                                                                  float reserve);
  const std::vector<const platform::SceneObject*>& glassTargets();
  // The nearest of `candidates` ahead of the eye (from 2 units on, within range) that the player
  // has noticed and a tap or shot on `mask` reaches; ties go to the earlier candidate.
  std::optional<Choice> nearestReachable(
      const glm::vec3& eye, platform::Camera& view, unsigned mask,
      const std::vector<const platform::SceneObject*>& candidates);
  // The pixel of `point` if it is on screen and the shot's ray through it first meets `target`.
  std::optional<glm::vec2> reachable(const glm::vec3& point, const platform::SceneObject& target,
                                     platform::Camera& view, unsigned shootMask);
  Sight& sightOf(const platform::SceneObject& object);
  // Whether the player has noticed the object, seen on screen at `pixel` (decided at first sight).
  bool noticed(Sight& sight, const glm::vec2& pixel);
  // Follows an obstacle's motion relative to the camera.
  void track(Sight& sight, const glm::vec3& offset);
  Eye eyeOf(platform::SceneObject& camera) const;
  void tap(const Choice& choice);
  void forgetGone();
  void feed(platform::TouchPhase phase, const glm::vec2& pixel);
  void watchRun();
  platform::SceneObject* playerCamera();

  platform::Engine& engine_;
  AutoplayCandidates candidates_;
  Finger finger_ = Finger::Up;
  glm::vec2 pixel_{0.0f};
  long lastSteps_ = 0;
  int taps_ = 0, costlyTaps_ = 0, hastyTaps_ = 0;
  platform::Ref<platform::SceneObject> camera_;
  // The camera's components read every frame, looked up again when the camera or its list of
  // components changes.
  struct CameraParts {
    platform::Ref<platform::SceneObject> of;
    std::size_t components = 0;
    platform::Ref<platform::Camera> view;
    platform::Ref<BaseSystem> run;
    platform::Ref<SystemKilling> reserve;
    platform::Ref<CameraAnimation> flight;
    platform::Ref<platform::SphereCollider> sphere;
    platform::Ref<ShotCentre> shooter;
  };
  CameraParts parts_;
  platform::Ref<Finish> finish_;
  double endedAt_ = -1;
  bool runOver_ = false;
  AutoplaySkill skill_;
  double nextTapAt_ = 0;
  std::map<const platform::LifeToken*, Sight> sights_;
  double forgotAt_ = 0;
  std::vector<platform::Collider*> colliders_;         // scratch, kept between frames
  std::vector<const platform::SceneObject*> targets_;  // scratch, kept between frames
};

}  // namespace app
