#pragma once
// The animation player of an object: holds clips by name, plays one at a time and samples it
// every frame (in the engine's animate step, after the per-frame hooks) onto the object and its
// descendants. Advances by game time, so it stands still at time scale 0.
//
//   play(name)             rewinds the clip and stops the others (false if there is no such clip)
//   crossFadeQueued(name)  plays the clip once the current one ends, fading in from the pose the
//                          current one ended on; clips that loop or ping-pong end at the end of
//                          their current cycle, clamp-forever clips once they reach their length
//   stop(), stop(name)     stops (and drops queued clips; stop(name) starts the next queued one)
//
// A clip started by play() shows its first frame in the next animate step and advances from there.
// Targets are looked up by path once per play; a missing target is skipped. Disabling the player
// (or deactivating its object) stops it; enabling it with playAutomatically plays the default clip.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class SceneObject;

class Animation : public Component {
 public:
  static constexpr float kDefaultFade = 0.3f;

  // Content fields.
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  std::shared_ptr<const AnimationClip> clip;  // the default clip (added to clips if missing)
  bool playAutomatically = true;

  // Adds a clip to `clips` under its own name, replacing one of the same name.
  void addClip(std::shared_ptr<const AnimationClip> clip);
  const AnimationClip* getClip(std::string_view name) const;

  bool play();  // the default clip
  bool play(std::string_view name);
  bool crossFadeQueued(std::string_view name, float fadeLength = kDefaultFade);
  void stop();
  void stop(std::string_view name);
  bool isPlaying() const { return current_ != nullptr; }
  bool isPlaying(std::string_view name) const;
  // The clip playing now (nullptr if none) and its time in seconds since it started, within the
  // current cycle for clips that loop or ping-pong.
  const AnimationClip* playingClip() const;
  float time() const;
  std::size_t queuedCount() const { return queue_.size(); }

  // Content operations "Play" (the default clip when the name is empty), "Stop" and
  // "CrossFadeQueued"; a missing clip is a warning in the log.
  void playOperation(std::string name);
  void crossFadeQueuedOperation(std::string name);

  // Advances by dt seconds of game time and writes the current pose (the AnimationSystem calls
  // this every frame for every enabled player).
  void update(float dt);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  struct BoundTrack {
    Ref<SceneObject> target;  // empty: the path found nothing
    const AnimationTrack* track = nullptr;
    int group = -1;  // index in State::groups for grouped properties
    bool fades = false;
    float fadeFrom = 0.0f;
  };
  struct BoundGroup {
    Ref<SceneObject> target;
    const AnimatedGroup* group = nullptr;
    glm::vec4 values{0.0f};  // starts as the object's own values: unanimated components keep them
  };
  struct State {
    std::shared_ptr<const AnimationClip> clip;
    float time = 0.0f;
    bool fresh = true;  // not yet sampled: the first sample is at time 0
    float fadeLength = 0.0f;
    float fadeElapsed = 0.0f;
    std::vector<BoundTrack> tracks;
    std::vector<BoundGroup> groups;
  };
  struct Queued {
    std::shared_ptr<const AnimationClip> clip;
    float fadeLength;
  };

  std::shared_ptr<const AnimationClip> find(std::string_view name) const;
  std::shared_ptr<State> bind(std::shared_ptr<const AnimationClip> clip) const;
  // Makes the next queued clip current, `elapsed` seconds into it, fading from `outgoing`'s pose
  // at `outgoingTime` (outgoing may be null).
  void startQueued(float elapsed, const State* outgoing, float outgoingTime);
  // By value: a setter may stop the player, which releases current_ while this runs.
  void sample(std::shared_ptr<State> state, float clipTime);
  static float clipTime(const State& state);
  void attachToSystem();
  void detachFromSystem();

  std::shared_ptr<State> current_;
  std::deque<Queued> queue_;
  bool inSystem_ = false;
};

}  // namespace platform
