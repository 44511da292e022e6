// The time-budget run controller: speed ramp, finish, stars, records, count-down and obstacles.

#include <gtest/gtest.h>

#include "RunScene.h"
#include "names/SaveKeys.h"

namespace {

TEST(RunController, SpeedRampNeverPassesTheMaximum) {
  RunScene s;
  s.camera->transform().setPosition({0, 0, 0});
  BaseSystem& run = s.start(600, {1.0f, 0.45f, 0.8f}, 100000);
  // Not a divisor of any gap, so a plain "add while below" would overshoot.
  run.Speed_up = 0.07f;
  run.Distance_activate = {60, 160, 1e9f};
  float lastBelowFirst = 0;
  for (int i = 0; i < 60 * 12; ++i) {
    s.frame();
    const float max = run.Max_speed[static_cast<std::size_t>(run.speed_module)];
    if (run.speed_module == 0) {
      EXPECT_LE(run.Current_speed, max + 1e-6f);
      lastBelowFirst = run.Current_speed;
    }
    if (run.speed_module == 1 && s.camera->transform().position().z > 120) {
      // Fell from the higher maximum by Speed_up per step until it was not above the new one.
      EXPECT_LE(run.Current_speed, max + 1e-6f);
    }
    if (run.speed_module == 2) {
      EXPECT_LE(run.Current_speed, max + 1e-6f);
    }
  }
  EXPECT_GT(lastBelowFirst, 1.0f - 0.07f);
  EXPECT_EQ(run.speed_module, 2);
  EXPECT_GT(run.Current_speed, 0.8f - 0.07f);
}

TEST(RunController, FinishesOnlyWhenTheDistanceIsExceeded) {
  RunScene s;
  BaseSystem& run = s.start(60, {0}, 500);  // no speed: the distance is set by hand
  run.Distance_current = 500;
  s.seconds(0.2);
  EXPECT_FALSE(run.finished);
  run.Distance_current = 500.01f;
  s.seconds(0.1);
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(s.settings().getInt("Level1D"), 500);
}

TEST(RunController, StarsByShareOfTimeLeft) {
  struct Case {
    int timeLeft;
    int stars;
  };
  // Budget 10: a share of exactly 0.8 gives 2 stars, of exactly 0.4 one star; more time than
  // the budget (glass broken) gives 3.
  for (const Case c : {Case{9, 3}, Case{8, 2}, Case{5, 2}, Case{4, 1}, Case{1, 1}, Case{14, 3}}) {
    RunScene s;
    BaseSystem& run = s.start(10, {0}, 100);
    run._Time = c.timeLeft;
    run.Distance_current = 101;
    s.frames(2);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.stars, c.stars) << "time left " << c.timeLeft;
    EXPECT_EQ(s.settings().getInt("Level1S"), c.stars);
    EXPECT_EQ(s.settings().getInt(names::key::AssembleL), 2);
  }
}

TEST(RunController, RecordsOnlyRise) {
  RunScene s;
  s.settings().setInt("Level1D", 5000);
  s.settings().setInt("Level1S", 3);
  s.settings().setInt(names::key::AssembleL, 7);
  BaseSystem& run = s.start(10, {0}, 100);
  run._Time = 1;
  run.Distance_current = 101.9f;
  s.frames(2);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.stars, 1);
  EXPECT_EQ(s.settings().getInt("Level1D"), 5000);
  EXPECT_EQ(s.settings().getInt("Level1S"), 3);
  EXPECT_EQ(s.settings().getInt(names::key::AssembleL), 7);

  RunScene fresh;
  BaseSystem& again = fresh.start(10, {0}, 100);
  again.Distance_current = 101.9f;  // stored truncated toward zero
  fresh.frames(2);
  EXPECT_EQ(fresh.settings().getInt("Level1D"), 101);
}

TEST(RunController, ARoomsRateRecordIsTheShareOfTheBudgetLeftAndOnlyRises) {
  struct Case {
    float stored;  // < 0: none
    int timeLeft;
    float expected;
  };
  for (const Case c : {Case{-1, 8, 0.8f}, Case{0.5f, 9, 0.9f}, Case{0.95f, 4, 0.95f}}) {
    RunScene s;
    if (c.stored >= 0) s.settings().setFloat("Room1Rate", c.stored);
    BaseSystem& run = s.start(10, {0}, 100);
    run.keyRate = "Room1Rate";
    run._Time = c.timeLeft;
    run.Distance_current = 101;
    s.frames(2);
    ASSERT_TRUE(run.finished);
    EXPECT_FLOAT_EQ(s.settings().getFloat("Room1Rate", -1), c.expected) << c.timeLeft;
  }
  RunScene timeUp;
  BaseSystem& run = timeUp.start(1, {0}, 100);
  run.keyRate = "Room1Rate";
  timeUp.seconds(3);
  EXPECT_FALSE(timeUp.settings().hasKey("Room1Rate"));  // a room not passed stays locked after it
}

TEST(RunController, FirstSecondIsTakenAtOnceAndTimeUpStoresTheDistanceOnly) {
  RunScene s;
  BaseSystem& run = s.start(2, {0}, 100);
  EXPECT_EQ(run._Time, 1);
  run.Distance_current = 42.5f;
  s.seconds(2.5);
  EXPECT_EQ(run._Time, 0);
  EXPECT_EQ(run.time_up, 2);
  EXPECT_FALSE(run.finished);
  EXPECT_TRUE(s.rigAnimation->isPlaying("CameraTimeUp"));
  EXPECT_EQ(s.settings().getInt("Level1D"), 42);
  EXPECT_FALSE(s.settings().hasKey("Level1S"));
  EXPECT_FALSE(s.settings().hasKey(names::key::AssembleL));
}

TEST(RunController, HitWithTimeEqualToItsCostIsLethalAndTimeUpRunsTwice) {
  RunScene s;
  BaseSystem& run = s.start(60, {0}, 100);
  run._Time = run.Delete_collision;
  run.Distance_current = 30;
  run.obstacleEntered(s.obstacle("ShotOther"));
  EXPECT_TRUE(run.Must_lose);
  EXPECT_EQ(run._Time, -run.Delete_collision);
  EXPECT_EQ(run.time_up, 1);
  s.frames(3);
  EXPECT_EQ(run.time_up, 2);
  EXPECT_EQ(s.settings().getInt("Level1D"), 30);
  EXPECT_TRUE(s.rigAnimation->isPlaying("CameraTimeUpColl"));

  // The count-down's next tick sets 0 and raises time-up again: the distance check runs again,
  // the time-up camera clip does not.
  s.settings().deleteKey("Level1D");
  s.seconds(1.3);
  EXPECT_EQ(run._Time, 0);
  EXPECT_EQ(run.time_up, 2);
  EXPECT_EQ(s.settings().getInt("Level1D"), 30);
  EXPECT_TRUE(s.rigAnimation->isPlaying("CameraTimeUpColl"));

  // The cool-down stays set: nothing later is handled.
  run.obstacleEntered(s.obstacle("ShotPod"));
  EXPECT_EQ(run._Time, 0);
}

TEST(RunController, ObstacleCoolDownLastsTwoSeconds) {
  RunScene s;
  BaseSystem& run = s.start(60, {0}, 100);
  run._Time = 30;
  run.obstacleEntered(s.obstacle("ShotPendulumn"));
  EXPECT_EQ(run._Time, 25);
  EXPECT_FALSE(run.Must_lose);
  s.seconds(1.0);
  run.obstacleEntered(s.obstacle("OnlyShot"));  // within 2 s: costs nothing
  const int afterFirst = run._Time;
  EXPECT_GE(afterFirst, 23);
  s.seconds(1.1);
  EXPECT_FALSE(run.TimeCollision);
  const int before = run._Time;
  run.obstacleEntered(s.obstacle("ShotPendulumnZ"));
  EXPECT_EQ(run._Time, before - 5);
  // Other tags are no obstacle.
  s.seconds(2.1);
  const int now = run._Time;
  run.obstacleEntered(s.obstacle("ShotPyramide"));
  EXPECT_EQ(run._Time, now);
  EXPECT_FALSE(run.TimeCollision);
}

TEST(RunController, EveryObstacleTagCostsTimeOnContactAndNoOtherTagDoes) {
  const struct {
    const char* tag;
    int cost;
  } cases[] = {{"ShotOther", 5},     {"ShotPod", 5},        {"OnlyShot", 5},
               {"ShotPendulumn", 5}, {"ShotPendulumnZ", 5}, {"ShotPyramide", 0},
               {"Badly", 0},         {"Listener", 0},       {"", 0},
               {"shotother", 0}};
  for (const auto& c : cases) {
    RunScene s;
    BaseSystem& run = s.start(60, {0}, 100);
    run._Time = 30;
    run.obstacleEntered(s.obstacle(c.tag));
    EXPECT_EQ(run._Time, 30 - c.cost) << "tag \"" << c.tag << "\"";
  }
}

TEST(RunController, ShotCostsStopAtTheFinishButAddedTimeDoesNot) {
  RunScene s;
  BaseSystem& run = s.start(60, {0}, 100);
  const int t0 = run._Time;
  run.EnergyDel_other(0);
  EXPECT_EQ(run._Time, t0 - run.Del_Objects);
  run.EnergyDel_other(-1);
  EXPECT_EQ(run._Time, t0 - run.Del_Objects - 1);
  run.Distance_current = 101;
  s.frames(2);
  ASSERT_TRUE(run.finished);
  const int atFinish = run._Time;
  run.EnergyDel_other(0);
  EXPECT_EQ(run._Time, atFinish);
  run.AddPyramide();
  EXPECT_EQ(run._Time, atFinish + run.Add_pyramide);
  s.seconds(2.5);  // the count-down ended at its first tick after the finish
  EXPECT_EQ(run._Time, atFinish + run.Add_pyramide);
}

TEST(RunController, AddedTimeStillCountsAfterTimeUp) {
  RunScene s;
  BaseSystem& run = s.start(2, {0}, 100);
  s.seconds(2.5);
  ASSERT_EQ(run.time_up, 2);
  ASSERT_EQ(run._Time, 0);
  run.startRoutine(run.EnergyAdd_p(), "EnergyAdd_p");  // as a glass target starts it
  EXPECT_EQ(run._Time, run.Add_pyramide);
  run.AddPyramide();
  EXPECT_EQ(run._Time, 2 * run.Add_pyramide);
  // The count-down has ended for good: the added time is kept and the run stays over.
  s.seconds(2.5);
  EXPECT_EQ(run._Time, 2 * run.Add_pyramide);
  EXPECT_EQ(run.time_up, 2);
  EXPECT_FALSE(run.finished);
}

TEST(RunController, LowTimeWarningTurnsOnAtTenAndOffAbove) {
  RunScene s;
  BaseSystem& run = s.start(12, {0}, 100);
  EXPECT_EQ(run._Time, 11);
  EXPECT_FALSE(run.active_less);
  s.seconds(1.05);
  EXPECT_EQ(run._Time, 10);
  EXPECT_TRUE(run.active_less);
  run.AddPyramide();  // 13: the warning stays until the next tick
  EXPECT_TRUE(run.active_less);
  s.seconds(1);
  EXPECT_EQ(run._Time, 12);
  EXPECT_FALSE(run.active_less);
}

TEST(RunController, CameraRollEndsUpright) {
  for (float speed : {2.0f, 3.3f, -2.5f}) {
    RunScene s;
    BaseSystem& run = s.start(60, {0}, 100);
    run.CamRotation(speed);
    s.seconds(8);
    const float z = s.camera->transform().eulerAngles().z;
    EXPECT_NEAR(std::min(z, 360 - z), 0.0f, 1e-3f) << "speed " << speed;
  }
}

}  // namespace
