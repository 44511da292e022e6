// The reserve flight: the drain per distance, hits, pick-ups, the game over and its slow stop,
// the speed curve and the roll, and the recentring shift.

#include <gtest/gtest.h>

#include "ReserveScene.h"
#include "course/AddReserved.h"
#include "course/ResetFloat.h"
#include "course/TriggerOther.h"
#include "names/SaveKeys.h"

namespace {

// Flies the camera by fixed steps and checks how distance, reserve and speed depend on each other.
// At the starting speed a step moves the camera 0.5 units and takes the same amount from a reserve
// of 100. Hits and pick-ups change the reserve directly, and the reserve component decides in its
// next step whether the run is over. Other tests switch components off and on, sample the speed
// curve, roll the camera and shift the world back towards the origin without losing the distance
// flown.
TEST(ReserveFlight, DrainEndsTheRunInStep199After99AndAHalfUnits) {
  ReserveScene s(false);
  // 198 steps cover 99 units and leave 1 in the reserve, which is still enough. One more step
  // would leave 0.5, and that ends the run, so the end comes slightly before zero.
  s.steps(198);
  EXPECT_FALSE(s.reserve->EndReserve);
  EXPECT_NEAR(s.reserve->ReserveFloat, 1.0f, 1e-3f);
  s.step();
  EXPECT_TRUE(s.reserve->EndReserve);
  EXPECT_EQ(s.reserve->CycleBadly, 3);
  EXPECT_NEAR(s.z(), 99.5f, 1e-3f);
}

TEST(ReserveFlight, AHitAt30EndsTheRunNextStepWithOneHitFewer) {
  ReserveScene s(false);
  s.flight->DoubleSpeed = s.flight->speed = 0;  // stand still: only the hit counts
  s.reserve->ReserveFloat = 30;
  s.step();
  s.reserve->BadlySet();
  // A hit takes 40 and is not clamped at zero: 30 becomes -10. BadlySet() only lowers the values;
  // the run ends in the following step, when the reserve is checked.
  EXPECT_FLOAT_EQ(s.reserve->ReserveFloat, -10);
  EXPECT_EQ(s.finish->availableHits, 4);
  EXPECT_FALSE(s.reserve->EndReserve);
  s.step();
  EXPECT_TRUE(s.reserve->EndReserve);
}

TEST(ReserveFlight, PickUpsAreCappedAt100) {
  ReserveScene s(false);
  s.reserve->ReserveFloat = 80;
  platform::SceneObject& pickUp = s.engine.createObject("Pick-up");
  AddReserved& add = pickUp.addComponent<AddReserved>();
  add.ThisAdd = 50;
  add.Cam_Object = s.camera;
  // With no movement there is no drain, so the result is exact: 80 + 50 is capped at 100.
  // ReserveAdd must be back at 0, or the same pick-up could be added again.
  s.flight->DoubleSpeed = s.flight->speed = 0;
  s.step();
  EXPECT_FLOAT_EQ(s.reserve->ReserveFloat, 100);
  EXPECT_FLOAT_EQ(s.reserve->ReserveAdd, 0);
}

TEST(ReserveFlight, GameOverRunsOnceStoresTheDistanceAndTheCameraSlowsToAStop) {
  ReserveScene s;
  s.settings().setInt("Level3D", 40);
  s.settings().setInt(names::key::LastLevels, 7);
  s.steps(199);
  ASSERT_TRUE(s.reserve->EndReserve);
  EXPECT_TRUE(s.reserve->EnabledGameOver);
  // The default of -1 tells a stored 0 from a missing key, so this proves that the 7 was
  // overwritten.
  EXPECT_EQ(s.settings().getInt(names::key::LastLevels, -1), 0);
  // The run ends at 99.5 units and is stored as 99: the fraction is cut off, not rounded. It beats
  // the earlier 40.
  EXPECT_EQ(s.settings().getInt("Level3D"), 99);
  EXPECT_EQ(s.badly->BadlyNaw, 2);
  EXPECT_FALSE(s.pauseButton->enabled());
  EXPECT_FALSE(s.flight->Go);
  EXPECT_EQ(s.camera->layer(), 2);
  EXPECT_TRUE(s.gameOver->activeUi);
  EXPECT_EQ(s.gameOver->score->text, "99m");
  // 0.5 falls by 0.01 a step: about 50 steps later the flight is switched off for good.
  s.steps(60);
  EXPECT_FALSE(s.flight->enabled());
  const float stopped = s.z();
  s.steps(20);
  EXPECT_FLOAT_EQ(s.z(), stopped);
}

// This run ends at about 99, below the stored 500, so the game over leaves the record alone. A
// finish differs: it writes its distance over a larger stored value.
TEST(ReserveFlight, AWorseGameOverKeepsTheStoredBestDistance) {
  ReserveScene s(false);
  s.settings().setInt("Level3D", 500);
  s.steps(200);
  ASSERT_TRUE(s.reserve->EnabledGameOver);
  EXPECT_EQ(s.settings().getInt("Level3D"), 500);
}

TEST(ReserveFlight, SwitchedOffFlightAndReserveStandStillAndGoOnWhenSwitchedBackOn) {
  ReserveScene s(false);
  s.steps(10);
  const float z = s.z();
  const float reserve = s.reserve->ReserveFloat;
  s.flight->setEnabled(false);
  s.reserve->setEnabled(false);
  s.steps(30);
  EXPECT_FLOAT_EQ(s.z(), z);
  EXPECT_FLOAT_EQ(s.reserve->ReserveFloat, reserve);
  s.flight->setEnabled(true);
  s.reserve->setEnabled(true);
  // Ten steps give 5 units and cost 5 of the reserve. The 30 steps spent switched off are not made
  // up for.
  s.steps(10);
  EXPECT_NEAR(s.z(), z + 5, 1e-3f);
  EXPECT_NEAR(s.reserve->ReserveFloat, reserve - 5, 1e-3f);
}

TEST(ReserveFlight, TheCurveIsSampledAtTheCourseFractionAndAtZeroOutsideIt) {
  EXPECT_FLOAT_EQ(CameraAnimation::curveTime(25, 100), 0.25f);
  // Both ends count as outside, so exactly 100 of 100 samples the curve at 0 and not at 1. A
  // course length of 0 also gives 0 instead of a division by zero.
  for (float d : {0.0f, -5.0f, 100.0f, 140.0f})
    EXPECT_FLOAT_EQ(CameraAnimation::curveTime(d, 100), 0);
  EXPECT_FLOAT_EQ(CameraAnimation::curveTime(25, 0), 0);

  ReserveScene s(false, 100);
  s.flight->Go = false;
  s.flight->AnimSpeed = platform::Curve::linear(0, 1, 1, 0);  // 1 at the start, 0 at the end
  // The step moves the camera first and samples afterwards: 49.5 + 0.5 = 50, half of the course of
  // 100. The curve gives 0.5 there, and with the speed of 0.5 that makes 1.0.
  s.camera->transform().setPosition({0, 0, 49.5f});
  s.flight->DoubleSpeed = 0.5f;
  s.step();  // now at 50: the curve gives 0.5 on top of the speed
  EXPECT_NEAR(s.flight->DoubleSpeed, 1.0f, 1e-4f);
  // Beyond the course the curve is read at time 0, where it is 1, so the speed becomes 0.5 + 1 =
  // 1.5.
  s.camera->transform().setPosition({0, 0, 120});
  s.step();  // past the end: sampled at 0
  EXPECT_NEAR(s.flight->DoubleSpeed, 1.5f, 1e-4f);
}

TEST(ReserveFlight, TriggerOtherRollsTheCameraByTheAngleAndAgainOnALaterArrival) {
  ReserveScene s(false);
  platform::SceneObject& trigger = s.engine.createObject("Roll");
  TriggerOther& roll = trigger.addComponent<TriggerOther>();
  roll.ThisRotation = true;
  roll.Cam = s.camera;
  roll.Angle = 90;
  roll.AngleSpeed = 4;
  roll.onTriggerEnter(*s.cameraCollider);
  s.steps(30);
  // 23 turns of 4 degrees: a roll overshoots by less than one step.
  EXPECT_NEAR(s.camera->transform().eulerAngles().z, 92, 1e-2f);
  // The flag is back at 0 once the roll is done, which is what lets the next arrival start
  // another.
  EXPECT_EQ(s.flight->PuskReserve, 0);
  roll.onTriggerEnter(*s.cameraCollider);
  EXPECT_EQ(s.flight->PuskReserve, 1);
}

TEST(ReserveFlight, RecentringsKeepTheDistanceContinuousAndAccumulate) {
  ReserveScene s;
  platform::SceneObject& rooms = s.engine.createObject("Rooms");
  // The finish line must hang below the rooms, because the recentring moves the rooms and the line
  // has to shift with them.
  s.finish->transform().setParent(&rooms.transform());
  // Each call builds a new trigger, so the running total cannot live in the trigger; it has to add
  // up in the reserve, the finish and the flight.
  auto recentre = [&](float length) {
    platform::SceneObject& o = s.engine.createObject("Reset");
    ResetFloat& r = o.addComponent<ResetFloat>();
    r.ObjectCam = s.camera;
    r.ObjectRooms = &rooms;
    r.DeleteFloat = length;
    r.FinishSend = &s.finish->object();
    r.onTriggerEnter(*s.cameraCollider);
  };
  s.steps(40);  // 20 units
  recentre(15);
  recentre(4);
  // The camera flew 20 units and was moved back by 15 and then 4, so it stands at 1. The three
  // totals must each read 19, the sum and not just the last shift.
  EXPECT_NEAR(s.z(), 1, 1e-3f);
  EXPECT_FLOAT_EQ(s.reserve->ResetFloatAdd(), 19);
  EXPECT_FLOAT_EQ(s.finish->ResetFloatAdd(), 19);
  EXPECT_FLOAT_EQ(s.flight->OtherDistance, 19);
  EXPECT_NEAR(s.finish->transform().position().z, 1000 - 19, 1e-3f);
  s.step();
  // The progress bar goes on from 20.5 of 1000, not from the shifted z.
  EXPECT_NEAR(s.status->wayPercentage->fillAmount, 20.5f / 1000, 1e-5f);
}

}  // namespace
