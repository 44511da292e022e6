// Moving platforms: passes per cycle count, displacement mode, one start only, pod returns, one
// pass per physics step for as long as the platform is active.

#include <gtest/gtest.h>

#include <cmath>

#include "RunScene.h"
#include "run/Explosion.h"
#include "run/PlatformControl.h"
#include "run/SoundCollision.h"

namespace {

// Runs moving platforms through their curve programs and checks where they end, how many passes
// they make and what halts them. The fixture supplies a platform that moves itself and a listener
// object. A test sets the program's fields, advances a frame to arm it and then reports the
// listener's contact, which starts it; the fields must be set before that frame. Later tests halt
// the program through a carried glass target, or replace it for a while with a pod's return, which
// a blast sets off.
struct PlatformScene : RunScene {
  platform::SceneObject* moving = nullptr;
  PlatformControl* control = nullptr;
  platform::SceneObject* listener = nullptr;

  PlatformScene() {
    moving = &engine.createObject("Platform");
    // A start away from zero tells an offset from the start apart from an absolute position.
    moving->transform().setLocalPosition({2, 0, 0});
    control = &moving->addComponent<PlatformControl>();
    control->MainObject = moving->transform();
    listener = &engine.createObject("Listener");
    listener->setTag("Listener");
  }
};

// One pass is four moving steps (0.25 of a curve of length 1) and one turning step.
TEST(PlatformControl, PassesPerCycleCount) {
  struct Case {
    float cycles;
    float endX;       // offset from the start after all passes
    float cyclesEnd;  // what is left of the count
  };
  // One cycle ends at the far end, offset 1, and two come back to 0. With 1.5 the count goes to
  // 0.5 and then to -0.5: what is left over still buys a whole pass, so the platform is back at 0.
  // With 0 it never leaves.
  for (const Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{1.5f, 0, -0.5f}, Case{2, 0, 0}}) {
    PlatformScene s;
    s.control->use_transform = true;
    s.control->t_clip_speed = 0.25f;
    s.control->t_clip_X = platform::Curve::linear(0, 0, 1, 1);
    s.control->t_cycles = {c.cycles, 0, 0};
    s.frame();  // first frame: the program is armed
    s.control->listenerEntered(*s.listener);
    float furthest = 0;
    // Two passes of five steps are the longest case, so 60 frames leave ample time to finish.
    for (int i = 0; i < 60; ++i) {
      s.frame();
      // Counts of 0 and 2 both end at the start; the furthest offset tells a platform that went
      // out and back from one that never moved.
      furthest = std::max(furthest, s.moving->transform().localPosition().x - 2);
    }
    EXPECT_NEAR(s.moving->transform().localPosition().x - 2, c.endX, 1e-5f) << c.cycles;
    EXPECT_FLOAT_EQ(s.control->t_cycles.x, c.cyclesEnd) << c.cycles;
    EXPECT_NEAR(furthest, c.cycles > 0 ? 1.0f : 0.0f, 1e-5f) << c.cycles;
    // A finished program clears its own use flag, and so does one that had no cycles to run.
    EXPECT_FALSE(s.control->use_transform);
  }
}

// The first pass runs at the start, then one per physics step; a disabled component goes on (as
// every routine does), a switched-off platform stops for good and a destroyed one leaves no
// routine behind.
TEST(PlatformControl, OnePassPerStepWhileActive) {
  PlatformScene s;
  s.control->use_transform = true;
  // At 0.01 a step, a curve of length 100 takes 10000 steps, so the program cannot finish during
  // the test.
  s.control->t_clip_speed = 0.01f;
  s.control->t_clip_X = platform::Curve::linear(0, 0, 100, 100);
  s.control->t_cycles = {1, 0, 0};
  s.frame();
  // Counted after the arming frame, so the baseline already holds whatever that frame started.
  const std::size_t idle = s.engine.routines().count();
  s.control->listenerEntered(*s.listener);
  const long start = s.engine.time().stepCount();
  // The read position grows by 0.01 a pass, so dividing by 0.01 gives the number of passes.
  // Rounding matters because the float sum is inexact: a plain cast could turn 30.999 into 30.
  auto passes = [&s] {
    return static_cast<long>(std::lround(s.control->t_read_positive.x / 0.01f));
  };
  // No frame has run since the contact, so this pass was made inside listenerEntered itself.
  EXPECT_EQ(passes(), 1);
  EXPECT_EQ(s.engine.routines().count(), idle + 1);
  s.frames(30);
  // Compared with the engine's own step count, so the check holds however many physics steps a
  // frame contains.
  EXPECT_EQ(passes(), 1 + s.engine.time().stepCount() - start);
  s.control->setEnabled(false);
  s.frames(30);
  EXPECT_EQ(passes(), 1 + s.engine.time().stepCount() - start);
  s.control->setEnabled(true);
  s.moving->setActive(false);
  const long stopped = passes();
  // The routine must be gone as soon as the platform is switched off, without waiting for a frame.
  EXPECT_EQ(s.engine.routines().count(), idle);
  s.frames(30);
  s.moving->setActive(true);
  s.frames(30);
  EXPECT_EQ(passes(), stopped);

  // A fresh scene repeats the routine count for a turning program and adds the case of a destroyed
  // platform.
  PlatformScene d;
  d.control->use_rotation = true;
  d.control->r_clip_speed = 0.01f;
  d.control->r_clip_Y = platform::Curve::linear(0, 0, 100, 90);
  d.control->r_cycles = {0, 1, 0};
  d.frame();
  const std::size_t before = d.engine.routines().count();
  d.control->listenerEntered(*d.listener);
  d.frames(10);
  EXPECT_EQ(d.engine.routines().count(), before + 1);
  // The control goes with its object, so after this line nothing but the engine's routine count is
  // read.
  d.moving->destroy();
  d.frames(10);
  EXPECT_EQ(d.engine.routines().count(), before);
}

TEST(PlatformControl, TurningProgramSetsWorldAnglesFromItsStart) {
  PlatformScene s;
  s.moving->transform().setEulerAngles({0, 30, 0});
  s.control->use_rotation = true;
  s.control->r_clip_speed = 0.25f;
  s.control->r_clip_Y = platform::Curve::linear(0, 0, 1, 90);
  s.control->r_cycles = {0, 1, 0};
  s.frame();
  s.control->listenerEntered(*s.listener);
  // This is the curve's end on its time axis, 1, and not its end value of 90.
  EXPECT_FLOAT_EQ(s.control->r_read_max.y, 1);
  s.seconds(1);
  // The start angle of 30 plus the curve's 90 gives 120, so the curve is added to the starting
  // angle and does not replace it.
  EXPECT_NEAR(s.moving->transform().eulerAngles().y, 120, 1e-3f);
  EXPECT_NEAR(s.moving->transform().eulerAngles().x, 0, 1e-3f);
}

TEST(PlatformControl, GlassEnteringTheCarriedTargetsTriggerHaltsThePlatform) {
  PlatformScene s;
  CrashFull& rider = s.moving->addComponent<CrashFull>();
  s.control->Pyramide_on_this = rider;
  s.control->use_transform = true;
  // 0.02 of the curve a step makes 50 steps a pass, so the platform is still on its way when the
  // glass enters after 0.2 s. Had it already arrived, the standstill below would prove nothing.
  s.control->t_clip_speed = 0.02f;
  s.control->t_clip_X = platform::Curve::linear(0, 0, 1, 1);
  s.control->t_cycles = {1, 0, 0};
  s.frame();
  s.control->listenerEntered(*s.listener);
  s.seconds(0.2);
  platform::SceneObject& glass = s.obstacle("ShotPyramide");
  rider.glassEntered(glass);
  const float x = s.moving->transform().localPosition().x;
  s.seconds(0.5);
  EXPECT_FLOAT_EQ(s.moving->transform().localPosition().x, x);
  EXPECT_TRUE(glass.activeSelf());  // only the listener hides what enters it
}

TEST(PlatformControl, DisplacementModeWithAZeroCurveStandsStill) {
  PlatformScene s;
  s.control->use_transform = true;
  s.control->andTranslate = true;
  s.control->t_clip_speed = 0.1f;
  s.control->t_clip_Y = platform::Curve::linear(0, 0, 1, 0);
  s.control->t_cycles = {0, 3, 0};
  s.frame();
  s.control->listenerEntered(*s.listener);
  s.seconds(1);
  // Zero displacements added over three passes leave the start position exact, so no tolerance is
  // needed.
  EXPECT_EQ(s.moving->transform().localPosition(), glm::vec3(2, 0, 0));
}

TEST(PlatformControl, ASecondListenerContactDoesNotRestart) {
  PlatformScene s;
  s.control->use_transform = true;
  s.control->t_clip_speed = 0.25f;
  s.control->t_clip_X = platform::Curve::linear(0, 0, 1, 1);
  s.control->t_cycles = {1, 0, 0};
  s.frame();
  s.control->listenerEntered(*s.listener);
  s.seconds(1);
  s.control->listenerEntered(*s.listener);
  s.seconds(1);
  // 2 + 1 = 3: the place reached by the first run, unchanged by the second contact.
  EXPECT_NEAR(s.moving->transform().localPosition().x, 3, 1e-5f);
  EXPECT_FLOAT_EQ(s.control->t_cycles.x, 0);
}

TEST(PlatformControl, BreakingTheCarriedTargetHaltsThePlatform) {
  PlatformScene s;
  platform::SceneObject& holder = s.engine.createObject("Target holder");
  platform::SceneObject& glass = s.engine.createObject("Glass", &holder.transform());
  glass.setTag("ShotPyramide");
  CrashFull& target = glass.addComponent<CrashFull>();
  s.control->Pyramide_on_this = target;
  s.control->use_transform = true;
  s.control->t_clip_speed = 0.02f;
  s.control->t_clip_X = platform::Curve::linear(0, 0, 1, 1);
  s.control->t_cycles = {1, 0, 0};
  s.start(60);
  // The link is set on one side, through Pyramide_on_this. By now the target must also know its
  // platform, as the break has to reach back to it.
  EXPECT_EQ(target.If_on_platform.get(), s.control);
  s.control->listenerEntered(*s.listener);
  // The holder becomes the platform's child and the glass stays under the holder, so the pair
  // moves as one.
  EXPECT_EQ(holder.transform().parent(), &s.moving->transform());  // the target rides along
  s.seconds(0.2);
  target.CrashToShards(0, s.shooter);
  const float x = s.moving->transform().localPosition().x;
  s.seconds(1);
  EXPECT_FLOAT_EQ(s.moving->transform().localPosition().x, x);
}

TEST(PlatformControl, BreakingTheCarriedTargetStopsAPodReturn) {
  PlatformScene s;
  s.moving->setTag("ShotPod");
  platform::SceneObject& holder = s.engine.createObject("Target holder");
  platform::SceneObject& glass = s.engine.createObject("Glass", &holder.transform());
  glass.setTag("ShotPyramide");
  CrashFull& target = glass.addComponent<CrashFull>();
  s.control->Pyramide_on_this = target;
  s.control->use_transform = true;
  s.control->speedOfPods = 0.1f;  // ten steps of 0.1 along its z
  s.control->clip_PodsBack.setKeys({{0, 0.1f, 0, 0}, {1, 0.1f, 0, 0}});
  // ForPods is the way from the touched pod to its control, so a blast on the pod can start the
  // return.
  s.moving->addComponent<SoundCollision>().ForPods = *s.control;
  platform::SceneObject& blastObject = s.engine.createObject("Blast");
  Explosion& blast = blastObject.addComponent<Explosion>();
  s.start(60);
  // Touched must be set before inStart, which acts on it in the same call.
  blast.Touched = *s.moving;
  blast.inStart(1);
  s.frames(3);
  const float z = s.moving->transform().position().z;
  // Assertions, not expectations: if the return had not begun or had already covered its full 1.0,
  // the standstill below would pass without showing anything.
  ASSERT_GT(z, 0.05f);
  ASSERT_LT(z, 0.95f);  // the return is under way

  target.CrashToShards(0, s.shooter);
  s.seconds(1);
  EXPECT_FLOAT_EQ(s.moving->transform().position().z, z);
  // The return never finished, so the program stays paused for good.
  EXPECT_EQ(s.moving->tag(), "OnlyShot");
  EXPECT_FALSE(s.control->using_transform);
  EXPECT_FALSE(s.control->using_rotation);
}

TEST(PlatformControl, ABlastOnAPodRunsItsReturnAsOnlyShot) {
  RunScene s;
  platform::SceneObject& pod = s.engine.createObject("Pod");
  pod.setTag("ShotPod");
  PlatformControl& control = pod.addComponent<PlatformControl>();
  control.MainObject = pod.transform();
  control.use_transform = true;
  control.use_rotation = true;
  control.speedOfPods = 0.25f;
  control.clip_PodsBack = platform::Curve::constant(0.1f);
  // Two keys give the curve a length of 1, which speedOfPods 0.25 divides into four steps, and
  // both hold 0.1, so a step moves the pod 0.1.
  control.clip_PodsBack.setKeys({{0, 0.1f, 0, 0}, {1, 0.1f, 0, 0}});
  pod.addComponent<SoundCollision>().ForPods = control;
  platform::SceneObject& blastObject = s.engine.createObject("Blast");
  Explosion& blast = blastObject.addComponent<Explosion>();
  s.frame();
  ASSERT_TRUE(control.using_transform);

  blast.Touched = pod;
  blast.inStart(1);
  // The tag and both flags change inside inStart, before a frame runs. They are restored when the
  // return ends, so the pod's program is paused and not lost.
  EXPECT_EQ(pod.tag(), "OnlyShot");
  EXPECT_FALSE(control.using_transform);
  EXPECT_FALSE(control.using_rotation);
  s.seconds(0.5);
  EXPECT_EQ(pod.tag(), "ShotPod");
  EXPECT_TRUE(control.using_transform);
  EXPECT_TRUE(control.using_rotation);
  EXPECT_NEAR(pod.transform().position().z, 0.4f, 1e-5f);  // four steps of 0.1 along its z
  EXPECT_EQ(blast.mode, 0);  // a blast whose first target is a pod pushes nothing
}

}  // namespace
