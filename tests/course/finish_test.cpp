// The finish line: the highest opened level, the star table, the records, the glide to rest and
// the crossings it refuses or takes up later.

#include <gtest/gtest.h>

#include "ReserveScene.h"
#include "course/RecordUse.h"
#include "names/SaveKeys.h"

namespace {

// Moves the camera to or past the finish line, calls crossLine() and reads the result back from
// the saved settings, the panels and the components that were switched off. Finish::Process
// carries the state: 0 while no crossing has counted, 1 during the glide, 2 at rest. Saved values
// are preset before the crossing, so a test can tell a kept record from a replaced one. The last
// test uses the same saved keys to check where the record marker stands and when its sprite
// appears.
TEST(Finish, GetMaxFinishedRoomReadsAssembleLWithDefault0) {
  ReserveScene s(false);
  EXPECT_EQ(Finish::GetMaxFinishedRoom(s.settings()), 0);
  s.settings().setInt(names::key::AssembleL, 3);
  EXPECT_EQ(Finish::GetMaxFinishedRoom(s.settings()), 3);
}

// Stars step up at 1, 3 and 5 hits left: 2 hits still give one star and 4 give two. A negative
// count gives none, and above 5 the result stays at three.
TEST(Finish, StarsFromHitsLeft) {
  const std::pair<int, int> table[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 1},
                                       {3, 2},  {4, 2}, {5, 3}, {9, 3}};
  for (auto [hits, stars] : table) EXPECT_EQ(Finish::starsForHits(hits), stars) << hits;
}

TEST(Finish, CrossingStoresRecordsFillsThePanelAndStopsTheRun) {
  ReserveScene s;
  s.settings().setInt("Level3D", 5000);  // replaced: the finish distance is stored as it is
  s.step();
  // The camera stands a fraction past the line, so the stored 1000 and the text "1000m" show that
  // the fraction is dropped. Three hits left give the two stars expected below.
  s.camera->transform().setPosition({0, 0, 1000.4f});
  s.finish->availableHits = 3;
  s.crossLine();
  EXPECT_EQ(s.finish->Process, 1);
  EXPECT_EQ(s.settings().getInt(names::key::AssembleL), 3);
  EXPECT_EQ(s.settings().getInt("Level3D"), 1000);
  EXPECT_EQ(s.settings().getInt("Level3Stars"), 2);
  EXPECT_EQ(s.finishPanel->distance->text, "1000m");
  EXPECT_TRUE(s.finishPanel->disableMusic);
  EXPECT_TRUE(s.status->hideStatusActive);
  EXPECT_FALSE(s.flight->enabled());
  EXPECT_FALSE(s.reserve->enabled());
  EXPECT_FALSE(s.pauseButton->enabled());
}

// The crossing is on level 3 with one hit left, worth one star. Both are below the stored 6 and 2,
// so neither may be written; otherwise replaying an early level would lock later ones again.
TEST(Finish, RecordsOnlyRise) {
  ReserveScene s;
  s.settings().setInt(names::key::AssembleL, 6);
  s.settings().setInt("Level3Stars", 2);
  s.step();
  s.finish->availableHits = 1;
  s.crossLine();
  EXPECT_EQ(s.settings().getInt(names::key::AssembleL), 6);
  EXPECT_EQ(s.settings().getInt("Level3Stars"), 2);
  EXPECT_EQ(s.finish->availableHits, 1);
}

// Seven hits left give three stars, which beats the stored two.
TEST(Finish, ABetterRunReplacesTheStoredStars) {
  ReserveScene s;
  s.settings().setInt("Level3Stars", 2);
  s.step();
  s.finish->availableHits = 7;
  s.crossLine();
  EXPECT_EQ(s.settings().getInt("Level3Stars"), 3);
}

TEST(Finish, TheGlideEndsWithinAUnitAndAHalfOfTheRestPointAndOpensThePanelOnce) {
  ReserveScene s;
  platform::SceneObject& salut = s.engine.createObject("Salut");
  // Starts inactive so that the check after the glide proves it was the finish that switched it
  // on.
  salut.setActive(false);
  s.finish->Salut = &salut;
  s.step();
  s.camera->transform().setPosition({0, 0, 1000});
  s.crossLine();
  int steps = 0;
  // The step limit turns a glide that does not settle into a failed assertion instead of an
  // endless loop.
  while (s.finish->Process == 1 && steps < 2000) {
    s.step();
    ++steps;
  }
  ASSERT_EQ(s.finish->Process, 2);
  // Together these bounds put the rest between 1018.5 and 1020: the glide stops short of its
  // target and does not overshoot it.
  EXPECT_GT(s.z() + 1.5f, 1020.0f);
  EXPECT_LT(s.z(), 1020.0f);
  EXPECT_TRUE(salut.activeSelf());
  EXPECT_FALSE(s.finishPanel->activateOnce);
  const float rest = s.z();
  // The fade-in of the panel runs on during these steps while the camera must not creep any
  // further.
  s.steps(60);
  EXPECT_FLOAT_EQ(s.z(), rest);
  EXPECT_FLOAT_EQ(s.finishPanel->currentAlpha, 1);
  // Fully shown, the panel has kept the run switched off.
  EXPECT_FALSE(s.flight->enabled());
}

// Opening the pause panel fades the pause button, and a crossing made below 0.9 alpha leaves
// Process at 0. It is not lost: after Close() the loop only steps, without a second crossLine(),
// and Process still reaches 1.
TEST(Finish, ACrossingRefusedWhileThePausePanelFadesIsTakenUpOnceTheButtonIsOpaque) {
  ReserveScene s;
  s.step();
  s.pause->Open();
  s.steps(3);  // the panel is coming into view: the button is fading out
  ASSERT_LT(s.pauseButton->alpha(), 0.9f);
  s.camera->transform().setPosition({0, 0, 1000.2f});
  s.crossLine();
  EXPECT_EQ(s.finish->Process, 0);
  s.pause->Close();
  for (int i = 0; i < 60 && s.finish->Process == 0; ++i) s.step();
  EXPECT_EQ(s.finish->Process, 1);
  EXPECT_FALSE(s.reserve->enabled());
}

// The reserve runs out within the 200 steps, so the game over comes first. A crossing after that
// must neither start the glide nor open the level, or a lost run would count as finished.
TEST(Finish, NoCrossingCountsAfterTheRunHasEndedByTheReserve) {
  ReserveScene s(true, 50);
  s.steps(200);
  ASSERT_TRUE(s.reserve->EnabledGameOver);
  s.crossLine();
  s.steps(5);
  EXPECT_EQ(s.finish->Process, 0);
  EXPECT_EQ(s.settings().getInt(names::key::AssembleL), 0);
}

}  // namespace

namespace {

// One row of the marker test: the two saved values going in and whether the marker stays active.
struct MarkerCase {
  int storedDistance;
  int openedLevel;
  bool shown;
};

// The scene plays level 3. An opened level of 2 keeps the marker, while 3 and 5 mean the level is
// already finished and hide it. A stored distance of 0 does not hide it.
TEST(RecordUse, StandsAtTheBestDistanceUnlessTheLevelIsFinished) {
  for (const MarkerCase c : {MarkerCase{0, 0, true}, MarkerCase{412, 2, true},
                             MarkerCase{412, 3, false}, MarkerCase{412, 5, false}}) {
    ReserveScene s(false);
    s.settings().setInt("Level3D", c.storedDistance);
    s.settings().setInt(names::key::AssembleL, c.openedLevel);
    platform::SceneObject& marker = s.engine.createObject("Record");
    // The odd x and z make the move visible: z must change from -50 to the stored distance while x
    // stays at 2.
    marker.transform().setPosition({2, 1, -50});
    platform::SceneObject& sprite = s.engine.createObject("Record Sprite", &marker.transform());
    sprite.setActive(false);
    RecordUse& record = s.attach<RecordUse>(marker, [&](RecordUse& r) {
      r.FinishObj = &s.finish->object();
      r.Sprite = &sprite;
    });
    EXPECT_EQ(marker.activeSelf(), c.shown) << c.openedLevel;
    // A hidden marker has no position or sprite timing to check.
    if (!c.shown) continue;
    EXPECT_EQ(record.Distance, c.storedDistance);
    EXPECT_FLOAT_EQ(marker.transform().position().z, static_cast<float>(c.storedDistance));
    EXPECT_FLOAT_EQ(marker.transform().position().x, 2);
    // The sprite's delay is bracketed: still hidden after 340 steps of 0.02 s, shown by step 360,
    // which is 7.2 s.
    s.steps(340);  // 6.8 s
    EXPECT_FALSE(sprite.activeSelf());
    s.steps(20);
    EXPECT_TRUE(sprite.activeSelf());
  }
}

}  // namespace
