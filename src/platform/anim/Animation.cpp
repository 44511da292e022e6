/*
 * Plays clips by binding their tracks to live objects once per play, then evaluating the curves
 * each frame and passing the values to registered setters. Enabling attaches the player to the
 * AnimationSystem, and disabling stops and detaches it. update() advances the time, settles clip
 * ends and hand-overs to the queue, then samples the pose. Setters may stop or restart the player
 * while it is being sampled, so the code holds its own reference to the state and compares it with
 * current_ after setter calls.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationClipResources.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {

const Registration<Animation> registration("Animation", [](auto& t) {
  t.field("clips", &Animation::clips);
  t.field("clip", &Animation::clip);
  t.field("playAutomatically", &Animation::playAutomatically);
  t.operation("Play", &Animation::playOperation);
  // The cast picks the overload without arguments; a bare &Animation::stop would be ambiguous.
  t.operation("Stop", static_cast<void (Animation::*)()>(&Animation::stop));
  t.operation("CrossFadeQueued", &Animation::crossFadeQueuedOperation);
});

}  // namespace

void Animation::addClip(std::shared_ptr<const AnimationClip> added) {
  if (!added) return;
  const auto same = [&](const std::shared_ptr<const AnimationClip>& c) {
    return c && c->name() == added->name();
  };
  // The replacement goes to the end of the list. A state already playing the old clip carries on
  // with it, since it holds its own reference.
  std::erase_if(clips, same);
  clips.push_back(std::move(added));
}

std::shared_ptr<const AnimationClip> Animation::find(std::string_view name) const {
  for (const auto& c : clips) {
    if (c && c->name() == name) return c;
  }
  // The default clip is a fallback, found even when clips does not list it; a listed clip of the
  // same name wins.
  if (clip && clip->name() == name) return clip;
  return nullptr;
}

const AnimationClip* Animation::getClip(std::string_view name) const {
  return find(name).get();
}

// The clip must not be null. The bound tracks point into the clip's own track list, which stays
// alive because the state shares ownership of the clip.
std::shared_ptr<Animation::State> Animation::bind(std::shared_ptr<const AnimationClip> c) const {
  auto state = std::make_shared<State>();
  state->clip = std::move(c);
  state->tracks.reserve(state->clip->tracks().size());
  for (const AnimationTrack& track : state->clip->tracks()) {
    BoundTrack bound;
    bound.track = &track;
    if (track.path.empty()) {
      bound.target = Ref<SceneObject>(object());
    } else if (Transform* t = transform().find(track.path)) {
      bound.target = Ref<SceneObject>(t->object());
    }
    SceneObject* target = bound.target.get();
    if (target && track.property->group) {
      const AnimatedGroup* group = track.property->group;
      // Tracks for x and y of the same object share one BoundGroup, so the group setter runs once
      // for both. The object's current values are read when the first of them is met.
      auto it = std::find_if(state->groups.begin(), state->groups.end(), [&](const BoundGroup& g) {
        return g.group == group && g.target.get() == target;
      });
      if (it == state->groups.end()) {
        state->groups.push_back({bound.target, group, group->get(*target)});
        it = state->groups.end() - 1;
      }
      // An index rather than a pointer, because groups may reallocate as later tracks add to it.
      bound.group = static_cast<int>(it - state->groups.begin());
    }
    state->tracks.push_back(std::move(bound));
  }
  return state;
}

bool Animation::play() {
  if (!clip) return false;
  return play(clip->name());
}

bool Animation::play(std::string_view name) {
  auto found = find(name);
  // The lookup comes before any change, so an unknown name leaves the current clip and the queue
  // as they were.
  if (!found) return false;
  queue_.clear();
  current_ = bind(std::move(found));
  return true;
}

bool Animation::crossFadeQueued(std::string_view name, float fadeLength) {
  auto found = find(name);
  if (!found) return false;
  queue_.push_back({std::move(found), std::max(0.0f, fadeLength)});
  // With nothing playing the clip starts at once, and its fade is ignored because there is no pose
  // to fade from.
  if (!current_) startQueued(0.0f, nullptr, 0.0f);
  return true;
}

void Animation::stop() {
  queue_.clear();
  current_.reset();
}

void Animation::stop(std::string_view name) {
  std::erase_if(queue_, [&](const Queued& q) { return q.clip->name() == name; });
  if (current_ && current_->clip->name() == name) {
    // Moving the state out empties current_ but keeps the old tracks alive for the fade, which
    // starts from the time at which the clip was stopped.
    const std::shared_ptr<State> outgoing = std::move(current_);
    startQueued(0.0f, outgoing.get(), clipTime(*outgoing));
  }
}

void Animation::playOperation(std::string name) {
  if (!(name.empty() ? play() : play(name))) {
    engine().log().warning("Animation on '" + object().name() + "' has no clip '" + name + "'");
  }
}

void Animation::crossFadeQueuedOperation(std::string name) {
  if (!crossFadeQueued(name)) {
    engine().log().warning("Animation on '" + object().name() + "' has no clip '" + name + "'");
  }
}

bool Animation::isPlaying(std::string_view name) const {
  return current_ && current_->clip->name() == name;
}

const AnimationClip* Animation::playingClip() const {
  return current_ ? current_->clip.get() : nullptr;
}

float Animation::time() const {
  return current_ ? current_->time : 0.0f;
}

void Animation::startQueued(float elapsed, const State* outgoing, float outgoingTime) {
  current_.reset();
  if (queue_.empty()) return;
  Queued next = std::move(queue_.front());
  queue_.pop_front();
  // Binding reads the starting values of groups from the objects, so the outgoing pose must
  // already be written when a clip hands over.
  std::shared_ptr<State> state = bind(std::move(next.clip));
  state->time = elapsed;
  state->fresh = !outgoing;  // started from rest: its first frame shows first, as with play()
  if (outgoing && next.fadeLength > 0.0f) {
    state->fadeLength = next.fadeLength;
    state->fadeElapsed = elapsed;
    for (BoundTrack& track : state->tracks) {
      for (const BoundTrack& old : outgoing->tracks) {
        // Only a track driving the same property of the same object fades; one without a
        // counterpart shows its full value from the start.
        if (old.track->property == track.track->property && old.target == track.target) {
          track.fades = true;
          track.fadeFrom = old.track->curve.evaluate(outgoingTime);
          break;
        }
      }
    }
  }
  current_ = std::move(state);
}

float Animation::clipTime(const State& state) {
  const float length = state.clip->length();
  switch (state.clip->wrapMode()) {
    case ClipWrap::Once:
    case ClipWrap::ClampForever:
      return std::min(state.time, length);
    case ClipWrap::Loop:
      return state.time < length ? state.time : 0.0f;
    case ClipWrap::PingPong:
      // The second half runs backwards: with length 2, time 3 gives 4 - 3 = 1.
      return state.time <= length ? state.time : std::max(0.0f, 2.0f * length - state.time);
  }
  return state.time;
}

void Animation::update(float dt) {
  if (!current_) return;
  if (current_->fresh) {
    current_->fresh = false;  // the first frame of a clip shows its first pose
  } else if (dt > 0.0f) {
    current_->time += dt;
    current_->fadeElapsed += dt;
  }

  // Ends of clips this frame: each can hand over to a queued clip with the time left over.
  for (std::size_t guard = queue_.size() + 1; current_ && guard > 0; --guard) {
    State& state = *current_;
    const ClipWrap wrap = state.clip->wrapMode();
    const float length = state.clip->length();
    // A ping-pong cycle goes there and back, so it lasts twice the length.
    const float end = wrap == ClipWrap::PingPong ? 2.0f * length : length;
    if (state.time < end) break;
    if (queue_.empty()) {
      if (wrap == ClipWrap::Once) {
        const std::shared_ptr<State> finished = current_;
        sample(finished, length);  // a clip played once ends on its last frame
        // A setter may have started another clip during the last sample; that one must stay.
        if (current_ == finished) current_.reset();
        return;
      }
      if (wrap == ClipWrap::ClampForever) {
        state.time = length;
      } else {
        // Keeps the time left over: a loop of length 2 at time 4.5 continues at 0.5. A zero length
        // skips fmod, which would give NaN.
        state.time = end > 0.0f ? std::fmod(state.time, end) : 0.0f;
      }
      break;
    }
    const std::shared_ptr<State> outgoing = current_;
    const float endPose = wrap == ClipWrap::PingPong ? 0.0f : length;
    // The end pose is written even though another clip follows, so properties the next clip does
    // not animate rest there.
    sample(outgoing, endPose);
    if (current_ != outgoing) return;  // a setter stopped this player
    // The overshoot carries over: a clip of length 1 at time 1.25 starts the next one 0.25 in, and
    // with a fade of 0.3 its weight is already about 0.83.
    startQueued(state.time - end, outgoing.get(), endPose);
  }
  if (current_) sample(current_, clipTime(*current_));
}

void Animation::sample(std::shared_ptr<State> state, float clipTime) {
  const float weight =
      state->fadeLength > 0.0f ? std::min(1.0f, state->fadeElapsed / state->fadeLength) : 1.0f;
  // A finished fade is switched off, so later frames use full weight.
  if (weight >= 1.0f) state->fadeLength = 0.0f;
  for (const BoundTrack& bound : state->tracks) {
    SceneObject* target = bound.target.get();
    if (!target) continue;
    float value = bound.track->curve.evaluate(clipTime);
    if (bound.fades && weight < 1.0f) value = bound.fadeFrom + (value - bound.fadeFrom) * weight;
    if (bound.group >= 0) {
      // Grouped values are only collected here; the group setter runs after the track loop, once
      // all components are in.
      state->groups[static_cast<std::size_t>(bound.group)]
          .values[bound.track->property->component] = value;
      continue;
    }
    for (const AnimatedSetter& set : bound.track->property->setters) set(*target, value);
    // A setter may deactivate this player's object, which stops it: the rest is not ours to write.
    if (current_ != state) return;
  }
  for (const BoundGroup& group : state->groups) {
    if (SceneObject* target = group.target.get()) group.group->set(*target, group.values);
    if (current_ != state) return;
  }
}

void Animation::attachToSystem() {
  // The flag keeps the player from being added to the system twice.
  if (inSystem_) return;
  if (auto* system = engine().module<AnimationSystem>()) {
    system->add(*this);
    inSystem_ = true;
  } else {
    engine().log().warning("Animation on '" + object().name() +
                           "': the engine has no AnimationSystem, nothing will be animated");
  }
}

// Called from both onDisable and onDestroy; the flag turns the second call into a no-op.
void Animation::detachFromSystem() {
  if (!inSystem_) return;
  if (auto* system = engine().module<AnimationSystem>()) system->remove(*this);
  inSystem_ = false;
}

void Animation::onEnable() {
  if (clip && !find(clip->name())) clips.push_back(clip);
  attachToSystem();
  // A clip started before enabling is left running instead of being replaced by the default one.
  if (playAutomatically && !current_ && clip) play();
}

void Animation::onDisable() {
  // Clearing current_ is also what tells a sample() in progress to write nothing more.
  stop();
  detachFromSystem();
}

void Animation::onDestroy() {
  detachFromSystem();
}

}  // namespace platform
