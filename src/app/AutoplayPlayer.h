#pragma once
// `shardline --autoplay`: a player that taps what a good player would, through the same touch
// path as a finger. Each frame it looks ahead of "Main Camera": a shootable obstacle in the
// flight path comes first; otherwise the nearest glass target that is in range, on screen and
// reached by the shot's ray. In a reserve level it taps the hazards in the flight path away and
// opens the sealed reserve capsules ahead. A tap is held until a physics step has seen it and
// released until a step has seen the screen empty, so the shooter's finger-count gate fires once
// per tap. Small aim jitter comes from the engine's random numbers, so a run is the same for the
// same seed. Below skill 1 (`setSkill`) the player reacts late to what it sees and misses a share
// of its taps, drawn from its own generator seeded by the run's seed; at skill 1 it never draws
// from it, so the best player's runs stay exactly as they were.

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Touch.h"

namespace platform {
class Camera;
class Engine;
class SceneObject;
}  // namespace platform

class Finish;

namespace app {

class AutoplayPlayer : public platform::EngineModule {
 public:
  explicit AutoplayPlayer(platform::Engine& engine) : engine_(engine) {}

  // Decides at the end of each frame; the touch it feeds applies at the next frame's start.
  void endFrame() override;

  // How far ahead (world units along the flight) targets and obstacles are considered.
  static constexpr float kTargetRange = 38.0f;
  static constexpr float kObstacleRange = 34.0f;

  int taps() const { return taps_; }
  // 1 (the default) is the best player; lower skills react later and miss more often.
  void setSkill(double skill, std::uint64_t seed);
  double skill() const { return skill_; }
  // At skill 0: the share of taps that miss and the longest delay before a tap (game seconds).
  static constexpr float kWorstMissShare = 0.7f;
  static constexpr float kWorstReaction = 0.9f;
  static constexpr float kMissPixels = 70.0f;
  // The level's run has ended (finished or out of time) and a few seconds of its result screen
  // have played; an unattended run without a time limit stops here.
  bool runOver() const { return runOver_; }
  static constexpr double kAfterRunSeconds = 5.0;

 private:
  enum class Finger { Up, Pressing, Releasing };

  std::optional<glm::vec2> choose(platform::SceneObject& camera, platform::Camera& view);
  // The nearest object in the camera's corridor that `wanted` accepts (probed on `probeMask`),
  // if a tap or shot (on `shootMask`) can reach it.
  std::optional<glm::vec2> obstacleInPath(
      const glm::vec3& eye, platform::Camera& view, unsigned probeMask, unsigned shootMask,
      const std::function<bool(const platform::SceneObject&)>& wanted);
  // The nearest reserve capsule ahead that is still sealed and can be tapped.
  std::optional<glm::vec2> sealedCapsule(const glm::vec3& eye, platform::Camera& view,
                                         unsigned tapMask);
  std::optional<glm::vec2> glassTarget(const glm::vec3& eye, platform::Camera& view,
                                       unsigned shootMask);
  // The nearest of `candidates` ahead of the eye (from 2 units on, within range) that a tap or
  // shot on `mask` reaches; ties go to the earlier candidate.
  std::optional<glm::vec2> nearestReachable(
      const glm::vec3& eye, platform::Camera& view, unsigned mask,
      const std::vector<const platform::SceneObject*>& candidates);
  // The pixel of `point` if it is on screen and the shot's ray through it first meets `target`.
  std::optional<glm::vec2> reachable(const glm::vec3& point, const platform::SceneObject& target,
                                     platform::Camera& view, unsigned shootMask);
  void feed(platform::TouchPhase phase, const glm::vec2& pixel);
  // A weaker player's hesitation: false while it is still "seeing" the chosen target.
  bool reacted();
  // A weaker player's aim: now and then the finger lands well off the target.
  glm::vec2 missAim(const glm::vec2& pixel);
  void watchRun();
  platform::SceneObject* playerCamera();

  platform::Engine& engine_;
  Finger finger_ = Finger::Up;
  glm::vec2 pixel_{0.0f};
  long lastSteps_ = 0;
  int taps_ = 0;
  platform::Ref<platform::SceneObject> camera_;
  platform::Ref<Finish> finish_;
  double endedAt_ = -1;
  bool runOver_ = false;
  double skill_ = 1.0;
  platform::Random skillRandom_;
  double reactAt_ = -1;
};

}  // namespace app
