// The status display and the pause, finish and game-over panels.

#include <gtest/gtest.h>

#include "ReserveScene.h"
#include "course/InfoPanel.h"
#include "course/ScreenBlackoutControl.h"
#include "names/Tags.h"

namespace {

// Checks the on-screen side of a run: the reserve ring and its pulses, the pause, finish and
// game-over panels, the red flash on contact and the info panel. Most tests call a panel or
// component directly, advance the scene by fixed steps and compare alpha, size and the enabled
// state of flight and reserve. Panels and run are linked: opening the pause panel slows the flight
// at once and switches it off when the fade is complete, and closing it reverses both.
TEST(StatusUI, TheDotRidesTheRingClockwiseFromTheTop) {
  // A quarter of the ring lies at the right, (80, 0), and a half at the bottom, (0, -80). Zero and
  // one both land at the top, so the dot does not jump when the ring is full.
  const glm::vec2 quarter = StatusUI::dotPosition(0.25f, 80);
  EXPECT_NEAR(quarter.x, 80, 1e-3f);
  EXPECT_NEAR(quarter.y, 0, 1e-3f);
  for (float full : {0.0f, 1.0f}) {
    const glm::vec2 top = StatusUI::dotPosition(full, 80);
    EXPECT_NEAR(top.x, 0, 1e-3f);
    EXPECT_NEAR(top.y, 80, 1e-3f);
  }
  EXPECT_NEAR(StatusUI::dotPosition(0.5f, 80).y, -80, 1e-3f);
}

TEST(StatusUI, FollowsTheReserveAndASecondPulseRestartsFromTheDesignLook) {
  ReserveScene s;
  s.steps(20);  // reserve 90
  // Twenty steps of 0.5 units use up 10 of the 100, which leaves a fill of 0.9.
  EXPECT_NEAR(s.status->circleStatus->fillAmount, 0.9f, 1e-4f);
  platform::UiImage& add = *s.status->circleAddStatus;
  platform::UiRect& addRect = *add.object().getComponent<platform::UiRect>();
  EXPECT_FLOAT_EQ(add.alpha(), 0);  // hidden until a refill
  s.reserve->ReserveAdd = 5;
  s.reserve->AddReserv();
  EXPECT_FLOAT_EQ(add.alpha(), 0.6f);
  // Ten steps into the pulse the image has grown from 200 to over 250 and lost more than half of
  // its 0.6 alpha.
  s.steps(10);
  EXPECT_GT(addRect.size().y, 250);
  EXPECT_LT(add.alpha(), 0.3f);
  // Called in mid-pulse on purpose. The size must return to 200 and the alpha to 0.6; starting
  // from the current values would make the ring larger and fainter with each quick refill.
  s.reserve->AddReserv();
  EXPECT_FLOAT_EQ(addRect.size().y, 200);
  EXPECT_FLOAT_EQ(add.alpha(), 0.6f);
}

TEST(StatusUI, TheLowReservePulseSwingsBetweenZeroAndItsDesignAlpha) {
  ReserveScene s;
  s.status->activeRedSync = true;
  platform::UiImage& low = *s.status->circleRedStatus;
  float peak = 0;
  bool fellBack = false;
  for (int i = 0; i < 200; ++i) {
    s.reserve->setEnabled(false);  // keep the flag as set here
    s.step();
    peak = std::max(peak, low.alpha());
    // A low alpha counts only after the peak has been seen, since the pulse may also be near zero
    // before its first rise.
    if (peak > 0.75f && low.alpha() < 0.05f) fellBack = true;
  }
  EXPECT_GT(peak, 0.75f);
  EXPECT_LE(peak, 0.8f);
  EXPECT_TRUE(fellBack);
}

// Open divides the speed by three and Close restores it. Without the guard a second Open would
// leave 0.5 / 9, and a second Close could push the speed above 0.5.
TEST(Panels, ASecondOpenOrCloseDoesNothing) {
  ReserveScene s;
  s.step();
  s.pause->Open();
  EXPECT_FLOAT_EQ(s.flight->speed, 0.5f / 3);
  s.pause->Open();
  EXPECT_FLOAT_EQ(s.flight->speed, 0.5f / 3);
  s.pause->Close();
  EXPECT_FLOAT_EQ(s.flight->speed, 0.5f);
  s.pause->Close();
  EXPECT_FLOAT_EQ(s.flight->speed, 0.5f);
}

TEST(Panels, ThePausePanelStopsTheRunOnceFullyShownAndCloseGivesItBack) {
  ReserveScene s;
  s.step();
  s.pause->Open();
  // Forty steps are enough for the whole fade. Only then are flight and reserve off, so the
  // position and reserve are read after it.
  s.steps(40);
  EXPECT_FLOAT_EQ(s.pause->currentAlpha, 1);
  EXPECT_FALSE(s.flight->enabled());
  EXPECT_FALSE(s.reserve->enabled());
  EXPECT_FLOAT_EQ(s.pauseButton->alpha(), 0);
  const float z = s.z();
  const float reserve = s.reserve->ReserveFloat;
  s.steps(30);
  EXPECT_FLOAT_EQ(s.z(), z);
  EXPECT_FLOAT_EQ(s.reserve->ReserveFloat, reserve);
  s.pause->Close();
  s.steps(40);
  EXPECT_TRUE(s.flight->enabled());
  EXPECT_TRUE(s.reserve->enabled());
  EXPECT_FLOAT_EQ(s.pauseButton->alpha(), 1);
  // Forty steps at full speed would cover 20 units. Asking for more than 10 leaves room for the
  // part of the fade-out in which the run is still held back.
  EXPECT_GT(s.z(), z + 10);
  EXPECT_LT(s.reserve->ReserveFloat, reserve - 10);
}

// The camera crawls on while the pause panel fades in; a slow device must not fly it further.
TEST(Panels, ThePausePanelStopsTheFlightAfterTheSameTimeAtAnyFrameRate) {
  // The fade must depend on elapsed time, not on the number of frames. The stop can only fall on a
  // frame boundary, so the tolerance is one frame: at 0.2 s a frame, stopping after 0.2 s or 0.4 s
  // both pass.
  for (double frameSeconds : {1.0 / 60, ReserveScene::kStep, 1.0 / 10, 1.0 / 5}) {
    ReserveScene s;
    s.step();
    const double opened = s.engine.time().time();
    s.pause->Open();
    // The 10 s limit ends the loop even if the panel fails to stop the flight.
    while (s.flight->enabled() && s.engine.time().time() < opened + 10)
      s.engine.frame(frameSeconds);
    // 15 frames at 60 a second.
    EXPECT_NEAR(s.engine.time().time() - opened, 0.25, frameSeconds + 1e-6) << frameSeconds;
  }
}

// Unlike the pause panel, the finish panel must not hand the run back on Close, because the
// crossing has already ended it.
TEST(Panels, ClosingTheFinishPanelDoesNotRestartTheRun) {
  ReserveScene s;
  s.step();
  s.crossLine();
  s.finishPanel->Open();
  s.steps(40);
  s.finishPanel->Close();
  s.steps(40);
  EXPECT_FALSE(s.flight->enabled());
  EXPECT_FALSE(s.reserve->enabled());
}

TEST(Panels, SetupInfoShowsMetersAndLitStars) {
  ReserveScene s;
  s.finishPanel->SetupInfo(152, 2);
  EXPECT_EQ(s.finishPanel->distance->text, "152m");
  EXPECT_EQ(s.finishPanel->stars[0]->sprite, "sprites/star_on.svg");
  EXPECT_EQ(s.finishPanel->stars[1]->sprite, "sprites/star_on.svg");
  EXPECT_EQ(s.finishPanel->stars[2]->sprite, "sprites/star_off.svg");
  // The second call reuses the panel, so stars lit by the first call have to be switched off
  // again.
  s.finishPanel->SetupInfo(0, 0);
  for (auto& star : s.finishPanel->stars) EXPECT_EQ(star->sprite, "sprites/star_off.svg");
}

// The status disappears in the same call, before any step, while the screen becomes a tap target
// later. Both ends of the fade are checked: no taps caught at alpha 0, taps caught at alpha 1.
TEST(Panels, GameOverFadesInThenCatchesTapsAndHidesTheStatus) {
  ReserveScene s;
  s.step();
  EXPECT_FALSE(s.gameOver->gameOverScreen->raycastTarget);
  EXPECT_FLOAT_EQ(s.gameOver->gameOverScreen->alpha(), 0);
  s.gameOver->ShowGameOver();
  EXPECT_FALSE(s.status->circleStatus->enabled());
  s.steps(80);
  EXPECT_FLOAT_EQ(s.gameOver->gameOverScreen->alpha(), 1);
  EXPECT_TRUE(s.gameOver->gameOverScreen->raycastTarget);
}

// BadlyNaw guards against repeated damage: it is 1 while the flash runs and returns to 0 when the
// flash is over. Touching one hazard for several steps therefore costs a single hit.
TEST(Badly, ASecondContactDuringTheFlashIsIgnored) {
  ReserveScene s;
  platform::SceneObject& hazard = s.engine.createObject("Hazard");
  hazard.setTag(std::string(names::tag::Badly));
  s.step();
  s.badly->contact(hazard);
  EXPECT_EQ(s.badly->BadlyNaw, 1);
  EXPECT_TRUE(s.red->object().activeSelf());
  EXPECT_FLOAT_EQ(s.red->alpha(), 1);
  const float afterOne = s.reserve->ReserveFloat;
  s.steps(5);
  s.badly->contact(hazard);
  EXPECT_EQ(s.finish->availableHits, 4);
  // A hit takes 40 from the reserve, far more than five steps of drain. Staying above this bound
  // shows that the second contact took nothing.
  EXPECT_GT(s.reserve->ReserveFloat, afterOne - 40);
  // The flash fades by 0.02 a step; then the next contact counts again.
  s.steps(50);
  EXPECT_EQ(s.badly->BadlyNaw, 0);
  EXPECT_FALSE(s.red->object().activeSelf());
  s.badly->contact(hazard);
  EXPECT_EQ(s.finish->availableHits, 3);
}

TEST(Badly, TheShakeEndsWhereItBegan) {
  ReserveScene s(false);
  // With the flight off the camera does not travel, which leaves the shake to be measured by
  // itself.
  s.flight->setEnabled(false);
  platform::SceneObject& hazard = s.engine.createObject("Hazard");
  hazard.setTag(std::string(names::tag::Badly));
  s.step();
  s.badly->contact(hazard);
  float largest = 0;
  // The remainder folds angles into -180 to 180, so a roll of 358.6 degrees counts as 1.4 and not
  // as a huge swing.
  for (int i = 0; i < 60; ++i) {
    s.step();
    largest =
        std::max(largest, std::abs(std::remainder(s.camera->transform().eulerAngles().z, 360.0f)));
  }
  EXPECT_NEAR(largest, 1.4f, 0.05f);
  const float roll = s.camera->transform().eulerAngles().z;
  EXPECT_NEAR(std::remainder(roll, 360.0f), 0, 1e-3f);
}

}  // namespace

namespace {

// The panel's body fades and the dark cover fades with it, in both directions. The background
// image does not fade on Close: it is disabled at once, while the body's object stays active until
// its alpha has reached 0.
TEST(InfoPanel, OpensOverTheCoverAndClosesOffOnceFaded) {
  ReserveScene s(false);
  platform::SceneObject& coverObject = s.engine.createObject("Cover");
  coverObject.addComponent<platform::UiRect>();
  platform::UiImage& coverImage = coverObject.addComponent<platform::UiImage>();
  ScreenBlackoutControl& cover = s.attach<ScreenBlackoutControl>(
      coverObject, [&](ScreenBlackoutControl& c) { c.screen = &coverImage; });
  s.steps(120);  // the menu's cover has faded in
  platform::SceneObject& holder = s.engine.createObject("Info");
  platform::UiImage& back = s.image("Info Background", &holder);
  platform::UiImage& body = s.image("Info Body", &holder);
  InfoPanel& info = s.attach<InfoPanel>(holder, [&](InfoPanel& p) {
    p.background = &back;
    p.panel = body.object().getComponent<platform::UiRect>();
  });
  // Instance is already set once the component is attached, before Open() is called.
  EXPECT_EQ(InfoPanel::Instance.get(), &info);
  EXPECT_FLOAT_EQ(body.alpha(), 0);
  info.Open();
  s.steps(60);
  EXPECT_FLOAT_EQ(body.alpha(), 1);
  // The open panel darkens the cover to about 0.77, not to full black. The tolerance allows the
  // cover to settle slightly off its target.
  EXPECT_NEAR(cover.alpha(), 0.77f, 0.011f);
  info.Close();
  EXPECT_FALSE(back.enabled());
  s.steps(120);
  EXPECT_FLOAT_EQ(body.alpha(), 0);
  EXPECT_FALSE(body.object().activeSelf());
  EXPECT_NEAR(cover.alpha(), 0, 0.011f);
}

}  // namespace
