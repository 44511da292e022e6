// The rating line's totals, the rating prompts (own panel and the store's review flow) over the
// starts of a process, and the rating panel's fade.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuScene.h"
#include "menu/RateAppLogic.h"
#include "menu/RateAppModule.h"
#include "menu/RatePanel.h"
#include "menu/RatingLine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace {

// Ten star keys "S0".."S9" and the distance keys "D0", "D1".
RatingLine& ratingLine(MenuScene& s) {
  // The ten keys match the ones storeStars fills, and with three stars to a key they make the 30
  // that the star text shows as its maximum.
  RatingLine& line = s.engine.createObject("Rating").addComponent<RatingLine>();
  for (int i = 0; i < 10; ++i) line.starsKeys.push_back("S" + std::to_string(i));
  line.distanceKeys = {"D0", "D1"};
  line.starsToRatingMultiplier = 100;
  return line;
}

// Fills the keys from "S0" on with at most three stars each, so 5 is stored as 3 and 2, and a
// total of 0 stores nothing. A total above 30 would spill into keys past "S9", which the rating
// line does not read.
void storeStars(MenuScene& s, int total) {
  for (int i = 0; total > 0; ++i, total -= 3)
    s.settings().setInt("S" + std::to_string(i), std::min(total, 3));
}

TEST(RatingLine, TotalsStarsDistanceAndRating) {
  MenuScene s;
  RatingLine& line = ratingLine(s);
  auto text = [&](const char* name) {
    platform::UiText& t = s.engine.createObject(name).addComponent<platform::UiText>();
    return &t;
  };
  line.starsView = text("stars");
  line.distanceView = text("distance");
  line.ratingView = text("rating");
  // The first, a middle and the last star key are set and the rest stay absent, so missing keys
  // must count as 0. The stars are 1 + 2 + 3 = 6, the distance is 400 + 500 = 900, and the rating
  // is 6 × 100 + 900 = 1500.
  s.settings().setInt("S0", 1);
  s.settings().setInt("S4", 2);
  s.settings().setInt("S9", 3);
  s.settings().setInt("D0", 400);
  s.settings().setInt("D1", 500);
  // Read before its own first frame (a reader created earlier): the totals are already there.
  EXPECT_EQ(line.Rating(), 1500);
  s.frame();
  EXPECT_EQ(line.Stars(), 6);
  EXPECT_EQ(line.starsView->text, "6/30");
  EXPECT_EQ(line.distanceView->text, "900m");
  EXPECT_EQ(line.ratingView->text, "1500");
}

// The rating panel over its content (an image with a text under it), hidden.
struct PanelScene : MenuScene {
  RatePanel* panel = nullptr;
  platform::SceneObject* content = nullptr;
  platform::UiImage* image = nullptr;
  platform::UiText* label = nullptr;

  PanelScene() {
    // The RatePanel sits on the holder, which stays active, while only the content below it is
    // hidden. A component on the content itself would be switched off together with it.
    platform::SceneObject& holder = engine.createObject("Rate panel");
    panel = &holder.addComponent<RatePanel>();
    content = &engine.createObject("Content", &holder.transform());
    panel->panel = &content->addComponent<platform::UiRect>();
    image = &content->addComponent<platform::UiImage>();
    label = &engine.createObject("Label", &content->transform()).addComponent<platform::UiText>();
    content->setActive(false);
  }
};

// Building a Prompt is one start of the menu. The count of starts is kept outside the scene, so
// two Prompts built in a row are the first and second start of one process until
// resetLaunchSceneCount() is called.
struct Prompt : PanelScene {
  RateAppLogic* logic = nullptr;
  platform::UiText* entry = nullptr;

  // A menu start with `stars` stored stars and prompt state `state` (none: not stored).
  Prompt(int stars, int state = -1) {
    storeStars(*this, stars);
    // A state of -1 leaves the key absent, which is what lets a test check with hasKey() that a
    // start stored nothing.
    if (state >= 0) settings().setInt("RateState", state);
    RatingLine& line = ratingLine(*this);
    entry = &engine.createObject("Rate entry").addComponent<platform::UiText>();
    entry->setEnabled(false);
    logic = &engine.createObject("Logic").addComponent<RateAppLogic>();
    logic->checkKey = "RateState";
    logic->ratingLine = &line;
    logic->ratePanel = panel;
    logic->rateAppMenuName = entry;
    // Settings and references must all be in place by now, because the logic takes its decision on
    // this first frame.
    frame();
  }
  bool panelOpen() { return panel->panel->object().activeSelf(); }
};

TEST(RateAppLogic, AsksOnTheSecondStartOfAProcessOnceThePlayerHasThreeStars) {
  // The count outlives scenes and tests, so it is reset first; otherwise earlier tests would
  // decide which start this is.
  RateAppLogic::resetLaunchSceneCount();
  {
    // Five stars are enough to be asked, so it is being the first start that keeps the state
    // unstored and the panel shut.
    Prompt first(5);
    first.seconds(2);
    EXPECT_FALSE(first.settings().hasKey("RateState"));
    EXPECT_FALSE(first.panelOpen());
  }
  Prompt second(5);
  // The state is stored on the first frame, well before the panel shows. The two waits then
  // bracket the delay: still closed after 1.4 s, open by 1.6 s.
  EXPECT_EQ(second.settings().getInt("RateState"), 1);
  second.seconds(1.4);
  EXPECT_FALSE(second.panelOpen());
  second.seconds(0.2);
  EXPECT_TRUE(second.panelOpen());
  EXPECT_FALSE(second.entry->enabled());
  Prompt fewStars(2);
  EXPECT_FALSE(fewStars.settings().hasKey("RateState"));
}

TEST(RateAppLogic, AnAskedPlayerSeesTheMenuEntryEvenOnTheFirstStartButNotOffline) {
  RateAppLogic::resetLaunchSceneCount();
  {
    Prompt asked(5, 1);
    EXPECT_TRUE(asked.entry->enabled());
  }
  RateAppLogic::resetLaunchSceneCount();
  // The reachability is read on the first frame: make a scene whose network is down before it.
  MenuScene s;
  s.network->set(platform::NetworkReachability::NotReachable);
  s.settings().setInt("RateState", 1);
  platform::UiText& entry = s.engine.createObject("Rate entry").addComponent<platform::UiText>();
  entry.setEnabled(false);
  RateAppLogic& logic = s.engine.createObject("Logic").addComponent<RateAppLogic>();
  logic.checkKey = "RateState";
  logic.rateAppMenuName = &entry;
  s.frame();
  EXPECT_FALSE(entry.enabled());
  RateAppLogic::resetLaunchSceneCount();
  // State 2 stands for a player who has rated. Two starts are made because the second is the one
  // that would ask, and nine stars rule out a low count as the reason for the silence.
  Prompt rated(9, 2);
  Prompt ratedAgain(9, 2);
  ratedAgain.seconds(2);
  EXPECT_FALSE(ratedAgain.panelOpen());
  EXPECT_FALSE(ratedAgain.entry->enabled());
  ratedAgain.logic->Rated();
  EXPECT_EQ(ratedAgain.settings().getInt("RateState"), 2);
}

// The counterpart of Prompt for the store's review flow: building one is one start, counted by
// RateAppModule separately from RateAppLogic.
struct Review : MenuScene {
  RateAppModule* module = nullptr;
  Review(int stars, int state = -1) {
    storeStars(*this, stars);
    if (state >= 0) settings().setInt("ReviewState", state);
    RatingLine& line = ratingLine(*this);
    module = &engine.createObject("Review").addComponent<RateAppModule>();
    module->checkKey = "ReviewState";
    module->ratingLine = &line;
    frame();
  }
};

TEST(RateAppModule, OnlyTheSecondStartAsksAndOneStageAtATime) {
  RateAppModule::resetLaunchSceneCount();
  {
    Review first(7);
    first.frames(3);
    EXPECT_EQ(first.review->requests, 0);
  }
  Review second(7);
  EXPECT_EQ(second.settings().getInt("ReviewState"), 1);
  // The request itself succeeds here and the launch after it fails. The process still logs that it
  // finished, but the state stays at 1 instead of going to 10.
  second.review->launchSucceeds = false;
  second.review->launchAnswer = platform::ReviewError::LaunchFailed;
  second.frames(3);
  EXPECT_EQ(second.review->requests, 1);
  EXPECT_TRUE(second.logged("Error 2: LaunchFailed"));
  EXPECT_TRUE(second.logged("Review process finished"));
  EXPECT_EQ(second.settings().getInt("ReviewState"), 1);  // a later process tries stage 2
  Review third(7, 1);
  third.frames(3);
  EXPECT_EQ(third.review->requests, 0);

  RateAppModule::resetLaunchSceneCount();
  // This first start of the new process only uses up the count. The second one moves the state
  // from 1 to 2 on its first frame, and the successful launch then raises it to 10.
  Review newProcess(7, 1);
  Review again(7, 1);
  EXPECT_EQ(again.settings().getInt("ReviewState"), 2);
  again.frames(3);
  EXPECT_EQ(again.review->requests, 1);
  EXPECT_EQ(again.review->launchesWithValidTicket, 1);
  EXPECT_EQ(again.settings().getInt("ReviewState"), 10);
  EXPECT_TRUE(again.logged("Review process finished"));
}

TEST(RateAppModule, ARequestErrorIsLoggedAndAnAnswerAfterTheSceneIsGoneStillCounts) {
  RateAppModule::resetLaunchSceneCount();
  Review first(3);
  Review failing(3);
  failing.review->requestAnswer = platform::ReviewError::StoreNotFound;
  failing.frames(3);
  EXPECT_TRUE(failing.logged("Error 1: StoreNotFound"));
  // Unlike a failed launch, a failed request ends the flow early: nothing is launched and no
  // finish is logged.
  EXPECT_FALSE(failing.logged("Review process finished"));
  EXPECT_EQ(failing.review->launches, 0);

  RateAppModule::resetLaunchSceneCount();
  Review one(3);
  Review leaving(3);
  // The module is destroyed and its scene replaced before the frames that bring the answer, so
  // storing state 10 must not depend on the module still being alive.
  leaving.module->object().destroy();
  leaving.engine.loadScene("Other");
  leaving.frames(3);
  EXPECT_EQ(leaving.settings().getInt("ReviewState"), 10);
}

TEST(RatePanel, HalfAlphaIsHalfWayInScaleAndPlace) {
  PanelScene s;
  s.frame();
  s.panel->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(s.image->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(s.label->alpha(), 0.5f);
  // The scale is 1 at full alpha, so the panel shrinks into place as it fades in, and the offset
  // changes along with it.
  EXPECT_FLOAT_EQ(s.panel->panel->localScale().x, 1.1f);
  EXPECT_FLOAT_EQ(s.panel->panel->anchoredPosition.y, -15);
}

TEST(RatePanel, OpensToFullAlphaAndClosingDeactivatesTheContent) {
  PanelScene s;
  s.frame();
  s.panel->Open();
  EXPECT_TRUE(s.content->activeSelf());
  s.frames(30);
  EXPECT_FALSE(s.panel->animating());
  EXPECT_FLOAT_EQ(s.image->alpha(), 1);
  EXPECT_FLOAT_EQ(s.panel->panel->localScale().x, 1.0f);
  s.panel->Close();
  s.frames(30);
  EXPECT_FLOAT_EQ(s.panel->currentAlpha(), 0);
  EXPECT_FALSE(s.content->activeSelf());  // no cover in this scene: deactivated at once
}

}  // namespace
