/*
 * Checks the animation player on a live engine: starting, wrapping, queueing, fading, stopping,
 * and what happens as objects are switched on and off. Most tests build a clip in code, play it on
 * the fixture's object and step the engine by quarter seconds, then compare the position the clip
 * has written. The first frame after play() shows time 0, so n frames show the clip at (n - 1) *
 * 0.25 s, and most expected numbers follow from that. Players are advanced by the AnimationSystem
 * module, which has to be in the engine before frames are run.
 */
#include "platform/anim/Animation.h"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "support/QuietOptions.h"

namespace platform {
namespace {

// Used as a key's tangent it turns the stretch between two keys into a step: the earlier value
// holds until the next key is reached. On/off tracks need this, since there is nothing useful
// between 0 and 1.
constexpr float kInf = std::numeric_limits<float>::infinity();

// A clip moving localPosition.x of `path` in a straight line from 0 to `to` over `length`.
std::shared_ptr<const AnimationClip> slide(const char* name, float length, float to,
                                           ClipWrap wrap = ClipWrap::Once, const char* path = "") {
  auto clip = std::make_shared<AnimationClip>(name, wrap);
  clip->addTrack(path, "localPosition.x", Curve::linear(0, 0, length, to));
  return clip;
}

EngineOptions quiet() {
  return test_support::quietOptions();
}

struct AnimationTest : ::testing::Test {
  Engine engine{quiet()};
  SceneObject* object = nullptr;
  Animation* player = nullptr;

  AnimationTest() {
    engine.addModule<AnimationSystem>();
    engine.createScene("Test");
    object = &engine.createObject("Player");
    player = &object->addComponent<Animation>();
    // Tests on this player start it by hand, so the moment of play() and the count of frames after
    // it are known.
    player->playAutomatically = false;
  }
  float x() const { return object->transform().localPosition().x; }
  // Frames of a quarter second: exact in binary, so expected values are exact too.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.25);
  }
};

TEST_F(AnimationTest, PlayShowsTheFirstFrameThenAdvancesByGameTime) {
  player->addClip(slide("Slide", 1.0f, 10.0f));
  // A position the clip never starts from, so the 0 of the first frame can only come from the
  // clip.
  object->transform().setLocalPosition({5, 0, 0});
  ASSERT_TRUE(player->play("Slide"));
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(player->isPlaying("Slide"));
  // Six frames cover the times 0 to 1 s, and the repeated 10 shows that the last value stays after
  // the clip has stopped.
  const float expected[] = {0.0f, 2.5f, 5.0f, 7.5f, 10.0f, 10.0f};
  for (float value : expected) {
    frames(1);
    EXPECT_FLOAT_EQ(x(), value);
  }
  EXPECT_FALSE(player->isPlaying());  // a clip played once stops on its last frame
  // An unknown name is answered with false; it is not an error.
  EXPECT_FALSE(player->play("Missing"));
}

TEST_F(AnimationTest, ClipWrapModes) {
  const struct {
    ClipWrap wrap;
    float values[8];  // after each quarter-second frame, of a 0..10 slide over 1 s
    bool playingAfter;
  } cases[] = {
      {ClipWrap::Once, {0, 2.5f, 5, 7.5f, 10, 10, 10, 10}, false},
      {ClipWrap::Loop, {0, 2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f}, true},
      {ClipWrap::PingPong, {0, 2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f}, true},
      {ClipWrap::ClampForever, {0, 2.5f, 5, 7.5f, 10, 10, 10, 10}, true},
  };
  for (const auto& c : cases) {
    // The same name is added for each case, and the newly added clip takes the place of the one
    // before.
    player->addClip(slide("Slide", 1.0f, 10.0f, c.wrap));
    player->play("Slide");
    for (float value : c.values) {
      frames(1);
      EXPECT_FLOAT_EQ(x(), value) << clipWrapName(c.wrap);
    }
    EXPECT_EQ(player->isPlaying(), c.playingAfter) << clipWrapName(c.wrap);
  }
}

// Both clips loop, so neither could have ended by itself: A stops only because B was played. Two
// frames of B show 0.25 s, which gives -2.5.
TEST_F(AnimationTest, PlayRewindsAndStopsTheOthers) {
  player->addClip(slide("A", 1.0f, 10.0f, ClipWrap::Loop));
  player->addClip(slide("B", 1.0f, -10.0f, ClipWrap::Loop));
  player->play("A");
  frames(3);
  EXPECT_FLOAT_EQ(x(), 5.0f);
  player->play("B");
  EXPECT_FALSE(player->isPlaying("A"));
  frames(2);
  EXPECT_FLOAT_EQ(x(), -2.5f);
  player->play("B");  // rewinds even the clip that is playing
  frames(1);
  EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(AnimationTest, CrossFadeQueuedPlaysAfterTheCurrentClipEnds) {
  player->addClip(slide("Intro", 1.0f, 10.0f));
  auto idle = std::make_shared<AnimationClip>("Idle", ClipWrap::Loop);
  // Runs from 100 to 110, far from Intro's 0 to 10, so the position alone tells which clip is
  // writing.
  idle->addTrack("", "localPosition.x", Curve::linear(0, 100, 1, 110));
  player->addClip(idle);
  player->play("Intro");
  ASSERT_TRUE(player->crossFadeQueued("Idle", 0.0f));
  // An unknown clip is refused when it is queued, not later when its turn comes.
  EXPECT_FALSE(player->crossFadeQueued("Missing"));
  frames(4);
  EXPECT_TRUE(player->isPlaying("Intro"));
  EXPECT_FLOAT_EQ(x(), 7.5f);
  frames(1);  // Intro reaches its end: Idle takes over with no time left over
  EXPECT_TRUE(player->isPlaying("Idle"));
  EXPECT_FLOAT_EQ(x(), 100.0f);
  frames(1);
  EXPECT_FLOAT_EQ(x(), 102.5f);
}

// The queued clip blends from the position that Intro left behind. Half a second into the
// one-second fade the weight is 0.5: 10 + (20 - 10) * 0.5 = 15.
TEST_F(AnimationTest, CrossFadeBlendsFromWhereTheLastClipEnded) {
  player->addClip(slide("Intro", 1.0f, 10.0f));
  auto idle = std::make_shared<AnimationClip>("Idle", ClipWrap::Loop);
  idle->addTrack("", "localPosition.x", Curve::constant(20.0f));
  player->addClip(idle);
  player->play("Intro");
  player->crossFadeQueued("Idle", 1.0f);
  // On the fifth frame Intro ends and the fade begins with a weight of 0, so the position is still
  // 10.
  frames(5);  // Intro ends on 10; Idle starts its one-second fade towards 20
  EXPECT_FLOAT_EQ(x(), 10.0f);
  frames(2);
  EXPECT_FLOAT_EQ(x(), 15.0f);
  frames(2);
  EXPECT_FLOAT_EQ(x(), 20.0f);
  frames(1);
  EXPECT_FLOAT_EQ(x(), 20.0f);
}

// A loop has no end of its own, so a queued clip would wait forever if only a finished clip made
// way for it. The end of the running cycle is used instead.
TEST_F(AnimationTest, QueuedClipWaitsForTheEndOfALoopsCycle) {
  player->addClip(slide("Spin", 1.0f, 10.0f, ClipWrap::Loop));
  player->addClip(slide("Out", 1.0f, -10.0f));
  player->play("Spin");
  frames(3);  // 0.5 s into the loop
  player->crossFadeQueued("Out", 0.0f);
  frames(1);
  EXPECT_TRUE(player->isPlaying("Spin"));
  EXPECT_FLOAT_EQ(x(), 7.5f);
  frames(1);  // the cycle ends at 1 s: Out starts
  EXPECT_TRUE(player->isPlaying("Out"));
  EXPECT_FLOAT_EQ(x(), 0.0f);
  frames(1);
  EXPECT_FLOAT_EQ(x(), -2.5f);
}

// Stopping by name has two effects: a waiting clip is just removed, while the current one makes
// way for the next in the queue.
TEST_F(AnimationTest, StopEndsAndDropsTheQueueStopByNameStartsTheNext) {
  player->addClip(slide("A", 1.0f, 10.0f, ClipWrap::Loop));
  player->addClip(slide("B", 1.0f, -10.0f));
  player->addClip(slide("C", 1.0f, 40.0f));
  player->play("A");
  player->crossFadeQueued("B", 0.0f);
  player->crossFadeQueued("C", 0.0f);
  frames(2);
  player->stop("B");  // only from the queue
  EXPECT_TRUE(player->isPlaying("A"));
  EXPECT_EQ(player->queuedCount(), 1u);
  player->stop("A");  // the current one: C follows at once
  EXPECT_TRUE(player->isPlaying("C"));
  frames(1);
  // C took over when A was stopped, so unlike after play() the very next frame already moves it
  // on: 0.25 s * 40 = 10. A would have shown 5.
  EXPECT_FLOAT_EQ(x(), 10.0f);
  player->stop();
  EXPECT_FALSE(player->isPlaying());
  frames(2);
  EXPECT_FLOAT_EQ(x(), 10.0f);  // nothing writes after a stop
}

TEST_F(AnimationTest, TimeScaleZeroFreezesPlayers) {
  player->addClip(slide("Slide", 1.0f, 10.0f, ClipWrap::Loop));
  player->play("Slide");
  frames(3);
  // Scaled time stands still, so ten frames change nothing and the player still counts as playing.
  engine.time().setTimeScale(0.0f);
  frames(10);
  EXPECT_FLOAT_EQ(x(), 5.0f);
  EXPECT_TRUE(player->isPlaying());
  engine.time().setTimeScale(0.5f);
  frames(1);
  // At half speed a frame adds 0.125 s, which is 1.25 units on top of the 5 where it was frozen.
  EXPECT_FLOAT_EQ(x(), 6.25f);
}

TEST_F(AnimationTest, ClipDrivesPositionAndTheActiveFlagOfDescendants) {
  SceneObject& panel = engine.createObject("Panel", &object->transform());
  SceneObject& title = engine.createObject("Title", &panel.transform());
  panel.setActive(false);  // inactive children are still found by path
  auto clip = std::make_shared<AnimationClip>("Show");
  // Infinite tangents on both sides of the stretch keep the flag at 0 up to 0.5 s, then it becomes
  // 1 at once.
  clip->addTrack("Panel", "active", Curve({{0, 0, 0, kInf}, {0.5f, 1, kInf, 0}}));
  clip->addTrack("Panel/Title", "localPosition.y", Curve::linear(0, -50, 1, 0));
  clip->addTrack("Panel/Missing", "localPosition.y", Curve::constant(3.0f));  // skipped
  player->addClip(clip);
  player->play("Show");
  // At 0.25 s the panel is still off, yet its child has already moved: -50 + 50 * 0.25 = -37.5.
  // Tracks are written whether or not their target is active.
  frames(2);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FLOAT_EQ(title.transform().localPosition().y, -37.5f);
  frames(1);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(title.activeInHierarchy());
  frames(2);
  EXPECT_FLOAT_EQ(title.transform().localPosition().y, 0.0f);
}

TEST_F(AnimationTest, EulerAnglesPastNinetyDegreesKeepTheOtherAxes) {
  // Read back from the quaternion, (150, 0, 30) would come out as (30, 180, 210): the player
  // must not feed those back as the angles it does not animate.
  object->transform().setLocalEulerAngles({0, 0, 30});
  auto clip = std::make_shared<AnimationClip>("Flip");
  // Only x is animated, so the 30 degrees on z have to come through unchanged.
  clip->addTrack("", "localEulerAngles.x", Curve::linear(0, 0, 1, 180));
  player->addClip(clip);
  player->play("Flip");
  // Four frames show 0.75 s, and 180 * 0.75 = 135 degrees, which is past the 90 where reading the
  // angles back becomes ambiguous.
  frames(4);
  const glm::quat expected = quatFromEuler({135, 0, 30});
  const glm::quat actual = object->transform().localRotation();
  // A quaternion and its negative are the same rotation, so the sign of the dot product is dropped
  // before comparing with 1.
  EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, 1e-5f);
}

TEST_F(AnimationTest, PlayAutomaticallyOnEveryActivationAndStopOnDeactivation) {
  SceneObject& other = engine.createObject("Auto");
  // Switched off first, so that the clip can be set before the activation that plays it.
  other.setActive(false);
  auto& automatic = other.addComponent<Animation>();
  automatic.clip = slide("Pop", 1.0f, 8.0f, ClipWrap::Once);
  other.setActive(true);
  EXPECT_TRUE(automatic.isPlaying("Pop"));
  // Three frames show 0.5 s of a slide to 8, which is 4.
  frames(3);
  EXPECT_FLOAT_EQ(other.transform().localPosition().x, 4.0f);
  other.setActive(false);
  EXPECT_FALSE(automatic.isPlaying());
  other.setActive(true);
  frames(1);
  EXPECT_FLOAT_EQ(other.transform().localPosition().x, 0.0f);  // from the start again
}

TEST_F(AnimationTest, ClipSwitchingOffItsOwnObjectStopsThePlayer) {
  auto clip = std::make_shared<AnimationClip>("Hide", ClipWrap::Loop);
  // Goes to 0 at 0.5 s and stays there. The clip loops, so when the player stops it is because its
  // object was switched off and not because the clip ran out.
  clip->addTrack("", "active", Curve({{0, 1, 0, kInf}, {0.5f, 0, kInf, 0}, {1, 0, 0, 0}}));
  clip->addTrack("", "localPosition.x", Curve::constant(9.0f));
  player->addClip(clip);
  player->play("Hide");
  frames(3);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(player->isPlaying());
  // A stopped player also leaves the system's list, so switched-off objects take no part in later
  // frames.
  EXPECT_EQ(engine.module<AnimationSystem>()->playerCount(), 0u);
}

TEST(AnimationSystemBench, TwoHundredPlayersAllAdvance) {
  Engine engine(quiet());
  engine.addModule<AnimationSystem>();
  engine.createScene("Test");
  // One clip is shared by all the players; each must keep its own playing time.
  auto clip = slide("Slide", 1.0f, 10.0f, ClipWrap::Loop);
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 200; ++i) {
    SceneObject& o = engine.createObject("P" + std::to_string(i));
    auto& a = o.addComponent<Animation>();
    a.clip = clip;
    // The clip is assigned after the component was added to an active object, so playing is
    // started by hand.
    a.play();
    objects.push_back(&o);
  }
  EXPECT_EQ(engine.module<AnimationSystem>()->playerCount(), 200u);
  // Three frames show 0.5 s, so every object has to stand at 5. One that was left out of the
  // update would still be at 0.
  for (int i = 0; i < 3; ++i) engine.frame(0.25);
  for (SceneObject* o : objects) EXPECT_FLOAT_EQ(o->transform().localPosition().x, 5.0f);
}

}  // namespace
}  // namespace platform
