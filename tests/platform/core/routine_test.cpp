// Routines: where each kind of wait resumes in the frame order, under time scale 1 and 0; first
// step at once; stopping; starting and delayed calls by registered name; and no resume on a
// destroyed behaviour.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Probe.h"
#include "platform/core/Transform.h"

using namespace platform;
using core_test::attachProbe;
using core_test::Probe;
using core_test::Trace;

namespace {

// Operations started and called by name.
struct Runner : Behaviour {
  Trace* trace = nullptr;
  int marks = 0;
  int lastMark = 0;
  Routine Count(int times) {
    for (int i = 0; i < times; ++i) {
      trace->push_back("count " + std::to_string(i));
      co_await waitFrame();
    }
    trace->push_back("count done");
  }
  Routine Forever() {
    for (;;) co_await waitFrame();
  }
  void Mark(int value) {
    ++marks;
    lastMark = value;
    trace->push_back("mark " + std::to_string(value) + " at frame " +
                     std::to_string(engine().time().frameCount()));
  }
};

const Registration<Runner> registration("CoreTestRunner", [](auto& t) {
  t.operation("Count", &Runner::Count);
  t.operation("Forever", &Runner::Forever);
  t.operation("Mark", &Runner::Mark);
});

// Records its destruction, to show a stopped routine's frame (and its locals) is gone at once.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

struct Routines : ::testing::Test {
  Trace trace;
  Engine engine{core_test::quietEngine()};
  Probe* probe = nullptr;

  void SetUp() override {
    probe = &attachProbe(engine.createObject("A"), trace, "a");
    engine.frame(0.02);  // frame 0: the probe has started
    trace.clear();
  }
  // Runs n frames of 0.02 s, tagging the probe's records with the frame number.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      probe->tag = std::to_string(engine.time().frameCount());
      engine.frame(0.02);
    }
  }
  std::string now() const { return std::to_string(engine.time().frameCount()); }
};

struct WaitCase {
  const char* name;
  std::function<WaitRequest(bool& flag)> wait;
  float timeScale;
  int resumeFrame;     // -1: never within the frames run
  const char* before;  // the record just before the resume ("frame:hook")
  const char* after;   // the record just after it
};

void PrintTo(const WaitCase& c, std::ostream* os) {
  *os << c.name;
}

class WaitKinds : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKinds, ResumeAtTheirPlaceInTheFrame) {
  const WaitCase& c = GetParam();
  engine.time().setTimeScale(c.timeScale);
  bool flag = false;
  // Started between frames 0 and 1 at game time 0.02.
  probe->startRoutine([](Routines& t, WaitRequest w) -> Routine {
    t.trace.push_back("begin");
    co_await std::move(w);
    t.trace.push_back(t.now() + ":R");
  }(*this, c.wait(flag)));
  ASSERT_EQ(trace, (Trace{"begin"}));  // the first step ran at once
  for (int f = 1; f <= 12; ++f) {
    if (f == 3) flag = true;
    frames(1);
  }
  const std::string resumed = std::to_string(c.resumeFrame) + ":R";
  const auto at = std::find_if(trace.begin(), trace.end(),
                               [](const std::string& e) { return e.ends_with(":R"); });
  if (c.resumeFrame < 0) {
    EXPECT_EQ(at, trace.end()) << *at;
    EXPECT_EQ(engine.routines().count(), 1u);
    return;
  }
  ASSERT_NE(at, trace.end());
  EXPECT_EQ(*at, resumed);
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                          [](const std::string& e) { return e.ends_with(":R"); }),
            1);
  EXPECT_EQ(at == trace.begin() ? "" : *(at - 1), c.before);
  EXPECT_EQ(at + 1 == trace.end() ? "" : *(at + 1), c.after);
  EXPECT_EQ(engine.routines().count(), 0u);
}

WaitRequest seconds(bool&) {
  return waitSeconds(0.1);
}
WaitRequest fixedStep(bool&) {
  return waitFixedStep();
}
WaitRequest nextFrame(bool&) {
  return waitFrame();
}
WaitRequest endOfFrame(bool&) {
  return waitEndOfFrame();
}
WaitRequest until(bool& flag) {
  return waitUntil([&flag] { return flag; });
}

// At 0.02 s a frame, game time reaches 0.12 (0.1 after the start) in frame 5, and in frame 10
// at half speed. At scale 0 no step runs, so a frame begins with its per-frame hooks.
INSTANTIATE_TEST_SUITE_P(
    Routines, WaitKinds,
    ::testing::Values(WaitCase{"SecondsAtScale1", seconds, 1, 5, "5:frame", "5:late"},
                      WaitCase{"SecondsAtHalfScale", seconds, 0.5f, 10, "10:frame", "10:late"},
                      WaitCase{"SecondsFrozenAtScale0", seconds, 0, -1, "", ""},
                      WaitCase{"FixedStepAtScale1", fixedStep, 1, 1, "1:step", "1:frame"},
                      WaitCase{"FixedStepNeverAtScale0", fixedStep, 0, -1, "", ""},
                      WaitCase{"FrameAtScale1", nextFrame, 1, 1, "1:frame", "1:late"},
                      WaitCase{"FrameAtScale0", nextFrame, 0, 1, "1:frame", "1:late"},
                      WaitCase{"EndOfFrameAtScale1", endOfFrame, 1, 1, "1:late", "2:step"},
                      WaitCase{"EndOfFrameAtScale0", endOfFrame, 0, 1, "1:late", "2:frame"},
                      WaitCase{"UntilAtScale1", until, 1, 3, "3:frame", "3:late"},
                      WaitCase{"UntilAtScale0", until, 0, 3, "3:frame", "3:late"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, RoutineWithoutWaitsEndsInsideStart) {
  const RoutineHandle h = probe->startRoutine([](Trace& t) -> Routine {
    t.push_back("ran");
    co_return;
  }(trace));
  EXPECT_EQ(trace, (Trace{"ran"}));
  EXPECT_TRUE(h);
  EXPECT_FALSE(probe->isRunning(h));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, NotStartedOnAnInactiveObject) {
  // Deactivation stops routines; starting one on an inactive object would escape that rule.
  probe->object().setActive(false);
  trace.clear();
  const RoutineHandle h = probe->startRoutine([](Trace& t) -> Routine {
    t.push_back("ran");
    co_return;
  }(trace));
  EXPECT_FALSE(h);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, WaitStartedInAStepEndsAtTheEndOfThatStep) {
  struct StepWaiter : Behaviour {
    Trace* trace = nullptr;
    bool started = false;
    void onFixedUpdate() override {
      if (started) return;
      started = true;
      startRoutine([](Trace& t, Engine& e) -> Routine {
        co_await waitFixedStep();
        t.push_back("resumed in step " + std::to_string(e.time().stepCount()));
      }(*trace, engine()));
    }
  };
  engine.createObject("W").addComponent<StepWaiter>().trace = &trace;
  // Frame 1 starts the waiter, then its first step (step number 1, counted from 0) starts the
  // routine, which resumes at the end of that same step.
  frames(2);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "resumed in step 1"), 1);
}

TEST_F(Routines, StopOneAllAndByName) {
  int a1 = 0, a2 = 0, b = 0, c = 0;
  auto ticker = [](int& n) -> Routine {
    for (;;) {
      co_await waitFrame();
      ++n;
    }
  };
  probe->startRoutine(ticker(a1), "a");
  probe->startRoutine(ticker(a2), "a");
  const RoutineHandle hb = probe->startRoutine(ticker(b), "b");
  const RoutineHandle hc = probe->startRoutine(ticker(c), "c");
  frames(1);
  probe->stopRoutine("a");
  frames(1);
  EXPECT_EQ(a1, 1);
  EXPECT_EQ(a2, 1);
  EXPECT_EQ(b, 2);
  probe->stopRoutine(hb);
  EXPECT_FALSE(probe->isRunning(hb));
  EXPECT_TRUE(probe->isRunning(hc));
  frames(1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  probe->stopAllRoutines();
  frames(2);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(engine.routines().count(), 0u);
  probe->stopRoutine(hc);  // stopping an ended routine is harmless
}

TEST_F(Routines, RoutineStoppingItselfRunsToItsNextWaitAndNoFurther) {
  RoutineHandle self;
  int steps = 0;
  self = probe->startRoutine([](Behaviour& owner, RoutineHandle& me, int& n) -> Routine {
    for (;;) {
      co_await waitFrame();
      ++n;
      if (n == 2) owner.stopRoutine(me);
    }
  }(*probe, self, steps));
  frames(2);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(probe->isRunning(self));
  frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(engine.routines().count(), 0u);

  // Stopping every routine of the owner from inside one of them stops that one too.
  int other = 0;
  probe->startRoutine([](Behaviour& owner, int& n) -> Routine {
    co_await waitFrame();
    ++n;
    owner.stopAllRoutines();
    co_await waitFrame();
    ++n;
  }(*probe, other));
  frames(3);
  EXPECT_EQ(other, 1);
}

TEST_F(Routines, StartByRegisteredNameWithAnArgument) {
  Trace calls;
  Runner& r = engine.createObject("R").addComponent<Runner>();
  r.trace = &calls;
  const RoutineHandle h = r.startRoutine("Count", Variant(3));
  EXPECT_TRUE(h);
  EXPECT_EQ(calls, (Trace{"count 0"}));
  frames(3);
  EXPECT_EQ(calls, (Trace{"count 0", "count 1", "count 2", "count done"}));
  EXPECT_FALSE(r.isRunning(h));

  // Routines started by name stop by that name.
  const RoutineHandle f = r.startRoutine("Forever");
  r.stopRoutine("Forever");
  EXPECT_FALSE(r.isRunning(f));

  // A name the type does not register: no routine and a log line, never a crash.
  EXPECT_FALSE(r.startRoutine("Nope"));
  EXPECT_TRUE(engine.log().contains("No routine 'Nope' on CoreTestRunner"));
  // A plain operation is not a routine.
  EXPECT_FALSE(r.startRoutine("Mark"));
}

TEST_F(Routines, DelayedCallByNameUsesScaledTime) {
  Trace calls;
  Runner& r = engine.createObject("R").addComponent<Runner>();
  r.trace = &calls;
  r.invoke("Mark", 0.1f, Variant(7));
  frames(4);
  EXPECT_EQ(r.marks, 0);
  engine.time().setTimeScale(0);
  frames(10);
  EXPECT_EQ(r.marks, 0);
  engine.time().setTimeScale(1);
  frames(1);
  EXPECT_EQ(calls, (Trace{"mark 7 at frame 15"}));
  frames(5);
  EXPECT_EQ(r.marks, 1);

  r.invoke("Missing", 0.02f);
  frames(2);
  EXPECT_TRUE(engine.log().contains("No operation 'Missing' on CoreTestRunner"));

  // A delayed call dies with its object.
  r.invoke("Mark", 0.05f, Variant(9));
  r.object().destroy();
  frames(5);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& e) { return e.starts_with("mark 9"); }),
            0);
}

// Destroying the owner while a routine waits ends the routine with the destroy, whatever it
// waits for: its frame is gone at once and it never resumes on the destroyed behaviour (the
// routine touches its owner after every wait, so ASan would catch a late resume).
class DestroyWhileWaiting : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(DestroyWhileWaiting, NeverResumesAfterTheDestroy) {
  const WaitCase& c = GetParam();
  bool flag = true, frameGone = false;
  SceneObject& victim = engine.createObject("Victim");
  Probe& p = attachProbe(victim, trace, "v");
  frames(1);
  p.startRoutine([](const WaitCase& c, bool& flag, Probe& owner, bool& gone) -> Routine {
    Guard g{&gone};
    for (;;) {
      co_await c.wait(flag);
      owner.add("tick");
    }
  }(c, flag, p, frameGone));
  frames(2);
  victim.destroy();
  frames(1);
  EXPECT_TRUE(frameGone);
  EXPECT_EQ(engine.routines().count(), 0u);
  frames(10);
  const auto destroyed = std::find(trace.begin(), trace.end(), "v:destroy");
  ASSERT_NE(destroyed, trace.end());
  EXPECT_EQ(std::find(destroyed, trace.end(), "v:tick"), trace.end());
  // The waits that end every frame did resume before the destroy.
  if (c.resumeFrame > 0) {
    EXPECT_NE(std::find(trace.begin(), destroyed, "v:tick"), destroyed);
  }
}

INSTANTIATE_TEST_SUITE_P(Routines, DestroyWhileWaiting,
                         ::testing::Values(WaitCase{"Seconds", seconds, 1, 0, "", ""},
                                           WaitCase{"FixedStep", fixedStep, 1, 1, "", ""},
                                           WaitCase{"Frame", nextFrame, 1, 1, "", ""},
                                           WaitCase{"EndOfFrame", endOfFrame, 1, 1, "", ""},
                                           WaitCase{"Until", until, 1, 1, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, RoutineThatDestroysItsOwnObjectDoesNotResumeAtTheEndOfTheFrame) {
  SceneObject& victim = engine.createObject("Victim");
  Probe& p = attachProbe(victim, trace, "v");
  frames(1);
  bool resumed = false;
  p.startRoutine([](SceneObject& self, bool& resumed) -> Routine {
    co_await waitFrame();
    self.destroy();
    co_await waitEndOfFrame();  // the destroy happens first, in the update pass
    resumed = true;
  }(victim, resumed));
  frames(3);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, DestroyingOnlyTheComponentEndsItsRoutines) {
  SceneObject& o = engine.createObject("Holder");
  Probe& p = attachProbe(o, trace, "h");
  bool resumed = false, gone = false;
  p.startRoutine([](bool& resumed, bool& gone) -> Routine {
    Guard g{&gone};
    co_await waitSeconds(0.05);
    resumed = true;
  }(resumed, gone));
  p.destroy();
  frames(5);
  EXPECT_TRUE(gone);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(o.getComponent<Probe>(), nullptr);
}

TEST(RoutineTeardown, EngineDestroyedWithRoutinesWaiting) {
  // Every waiting frame is released with the engine (ASan reports a leak or a use after free).
  bool gone[3] = {false, false, false};
  {
    Engine engine(core_test::quietEngine());
    Trace trace;
    Probe& p = attachProbe(engine.createObject("A"), trace, "a");
    auto waiter = [](WaitRequest w, bool& g) -> Routine {
      Guard guard{&g};
      co_await std::move(w);
    };
    p.startRoutine(waiter(waitSeconds(100), gone[0]));
    p.startRoutine(waiter(waitUntil([] { return false; }), gone[1]));
    p.startRoutine(waiter(waitEndOfFrame(), gone[2]));
    engine.frame(0.02);
    p.trace = nullptr;
  }
  EXPECT_TRUE(gone[0] && gone[1]);
  EXPECT_TRUE(gone[2]);
}

}  // namespace

namespace {

// A frame wait begun inside a frame's hooks resumes in the next frame's routine pass, never in
// the pass of the frame it began in.
struct FrameWaiter : Behaviour {
  std::vector<long>* resumedIn = nullptr;
  bool fromStart = true;
  void onStart() override {
    if (fromStart) startRoutine(wait());
  }
  void onUpdate() override {
    if (!fromStart && resumedIn->empty() && !begun) {
      begun = true;
      startRoutine(wait());
    }
  }
  Routine wait() {
    const long began = engine().time().frameCount();
    co_await waitFrame();
    resumedIn->push_back(engine().time().frameCount() - began);
  }
  bool begun = false;
};

TEST(FrameWaits, BegunInAFrameHookResumeTheNextFrame) {
  for (bool fromStart : {true, false}) {
    Engine engine{core_test::quietEngine()};
    std::vector<long> resumedIn;
    auto w = std::make_unique<FrameWaiter>();
    w->resumedIn = &resumedIn;
    w->fromStart = fromStart;
    engine.createObject("W").attach(std::move(w));
    for (int i = 0; i < 4; ++i) engine.frame(0.02);
    ASSERT_EQ(resumedIn.size(), 1u) << (fromStart ? "first frame" : "per frame");
    EXPECT_EQ(resumedIn[0], 1) << (fromStart ? "first frame" : "per frame");
  }
}

}  // namespace
