// The room carousel: slides that wrap both ways, the medal of the room in front, the position
// indicator, and the level buttons opened by "AssembleL".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/Base.h"
#include "course/BaseOpen.h"
#include "course/BasisWay.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Settings.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "support/QuietOptions.h"

namespace {

// Three Base components work on one carousel: the holder keeps the current room in AssembleInt,
// and the Next and Previous buttons reach it through ObjectAssemble. Tests therefore tap a button
// but read the room number from the holder.
struct Carousel {
  platform::Engine engine{test_support::quietOptions()};
  Base* holder = nullptr;
  Base* next = nullptr;
  Base* previous = nullptr;
  BasisWay* way = nullptr;
  platform::UiImage* medal = nullptr;
  platform::UiImage* indicator = nullptr;

  // Four rooms; the medal keys of rooms 0..3 are "M0", "M1", "Non", "M3".
  Carousel() {
    engine.createScene("Carousel");
    std::vector<platform::Ref<platform::UiRect>> pages;
    for (int i = 0; i < 4; ++i) {
      platform::SceneObject& page = engine.createObject("Page " + std::to_string(i));
      pages.emplace_back(&page.addComponent<platform::UiRect>());
      page.addComponent<platform::Animation>();
    }
    medal = &engine.createObject("Med").addComponent<platform::UiImage>();
    medal->sprite = "medal none";
    platform::SceneObject& wayObject = engine.createObject("Way");
    indicator = &wayObject.addComponent<platform::UiImage>();
    wayObject.addComponent<platform::UiRect>();
    way = &wayObject.addComponent<BasisWay>();
    way->SpritesBase = indicator;
    // One x position per room, in room order: room 0 puts the indicator at -60 and room 3 at 60.
    way->PointPosition = {-60, -20, 20, 60};
    platform::SceneObject& holderObject = engine.createObject("Holder");
    // Gives the holder and both buttons identical data; only TapUp or TapDown, set afterwards,
    // tells the buttons apart. The four lists must stay the same length, as they are indexed by
    // room.
    auto make = [&](platform::SceneObject& o) {
      Base& b = o.addComponent<Base>();
      b.ObjectAssemble = &holderObject;
      b.Rooms = pages;
      b.StarsRe = {"M0", "M1", "Non", "M3"};
      b.Med = medal;
      b.MedSprites = {"medal 0", "medal 1", "medal 2", "medal 3"};
      b.PontWay = indicator;
      b.WayObject = &wayObject;
      return &b;
    };
    holder = make(holderObject);
    next = make(engine.createObject("Next"));
    next->TapUp = true;
    previous = make(engine.createObject("Previous"));
    previous->TapDown = true;
    // One frame passes before a test changes the room or taps.
    frame();
  }
  void frame() { engine.frame(1.0 / 60); }
  // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number does
  // not lose one: 0.05 s gives 3.5, cut to 3 frames, and 1 s gives 60.
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) frame();
  }
  void tapAndSettle(Base& button) {
    button.onTapped();
    seconds(1);  // slide, medal and indicator all done
  }
};

// Next from room 3 lands on room 0, with the indicator at -60; Previous from room 0 goes back to
// 3, at 60. In between, Process back at 0 and full alpha show the indicator has finished.
TEST(Base, SlidesWrapBothWaysAndTheIndicatorFollows) {
  Carousel c;
  // Set on the holder, not on the button, because the tapped button takes the current room from
  // there.
  c.holder->AssembleInt = 3;
  c.tapAndSettle(*c.next);
  EXPECT_EQ(c.holder->AssembleInt, 0);
  EXPECT_FLOAT_EQ(c.way->GoInNew, 0);
  EXPECT_FLOAT_EQ(c.indicator->object().getComponent<platform::UiRect>()->anchoredPosition.x, -60);
  EXPECT_EQ(c.way->Process, 0);
  EXPECT_FLOAT_EQ(c.indicator->alpha(), 1);
  c.tapAndSettle(*c.previous);
  EXPECT_EQ(c.holder->AssembleInt, 3);
  EXPECT_FLOAT_EQ(c.indicator->object().getComponent<platform::UiRect>()->anchoredPosition.x, 60);
}

// Walks rooms 1, 2 and 3 in turn. Stored 2 picks "medal 2"; "Non" only lowers the alpha and leaves
// the sprite alone; stored 7 lies outside indexes 0 to 3, so the old sprite remains.
TEST(Base, TheMedalShowsTheStoredValueAndANonRoomHidesIt) {
  Carousel c;
  c.engine.settings().setInt("M1", 2);
  c.engine.settings().setInt("M3", 7);  // no such picture: the picture stays
  c.tapAndSettle(*c.next);              // room 1
  EXPECT_EQ(c.medal->sprite, "medal 2");
  EXPECT_FLOAT_EQ(c.medal->alpha(), 1);
  c.tapAndSettle(*c.next);  // room 2, "Non"
  EXPECT_LE(c.medal->alpha(), 0);
  EXPECT_EQ(c.medal->sprite, "medal 2");
  c.tapAndSettle(*c.next);  // room 3, medal 7 of 4 pictures
  // The value read is kept on the button that was tapped, even when no picture matches it.
  EXPECT_EQ(c.next->ThisMed, 7);
  EXPECT_EQ(c.medal->sprite, "medal 2");
}

TEST(Base, TapsAreIgnoredWhileTheIndicatorFadesOrTheButtonSlides) {
  Carousel c;
  c.next->onTapped();
  c.next->onTapped();  // sliding
  c.seconds(0.05);
  // Guards the next step: the tap on Previous only tests the fading case if the indicator has
  // really dropped to 0.9 or lower after three frames.
  ASSERT_LE(c.indicator->alpha(), 0.9f);
  c.previous->onTapped();  // the indicator is fading
  c.seconds(1);
  EXPECT_EQ(c.holder->AssembleInt, 1);
}

// Four level buttons share one grid of four pictures, and only button 0 has ThisBase set. The
// constructor runs no frame, so a test can store "AssembleL" before the buttons first read it.
struct LevelButtons {
  platform::Engine engine{test_support::quietOptions()};
  std::vector<BaseOpen*> buttons;
  std::vector<platform::UiImage*> pictures;
  platform::UiImage* cover = nullptr;

  LevelButtons() {
    engine.createScene("Carousel");
    platform::SceneObject& coverObject = engine.createObject("Fon2");
    cover = &coverObject.addComponent<platform::UiImage>();
    cover->setAlpha(0);
    coverObject.setActive(false);
    std::vector<platform::Ref<platform::UiImage>> grid;
    for (int i = 0; i < 4; ++i) {
      pictures.push_back(
          &engine.createObject("Level " + std::to_string(i)).addComponent<platform::UiImage>());
      grid.emplace_back(pictures.back());
    }
    // A second loop is needed because each button gets the complete grid, which is only filled
    // once the first loop ends.
    for (int i = 0; i < 4; ++i) {
      BaseOpen& b = engine.createObject("Button " + std::to_string(i)).addComponent<BaseOpen>();
      b.ThisBase = i == 0;
      b.Levels = grid;
      b.OpenLevels = {"open 0", "open 1", "open 2", "open 3"};
      b.BlokLevels = {"lock 0", "lock 1", "lock 2", "lock 3"};
      // Button i opens entry i of the name list, so button 2 leads to "Level3".
      b.LevelsList = i;
      b.LevelsListName = {"Level1", "Level2", "Level3", "Level4"};
      b.Fon2 = cover;
      b.Fon2GO = &coverObject;
      buttons.push_back(&b);
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
};

TEST(BaseOpen, AssembleLTwoOpensButtonsZeroToTwo) {
  LevelButtons s;
  s.engine.settings().setInt("AssembleL", 2);
  s.frames(1);
  EXPECT_EQ(s.pictures[0]->sprite, "open 0");  // one picture per frame
  EXPECT_EQ(s.pictures[1]->sprite, "");
  // Five frames in all, enough for four pictures at one a frame.
  s.frames(4);
  std::vector<std::string> painted;
  for (auto* p : s.pictures) painted.push_back(p->sprite);
  EXPECT_EQ(painted, (std::vector<std::string>{"open 0", "open 1", "open 2", "lock 3"}));
  s.buttons[3]->onTapped();
  // Longer than the 70 frames an open button needs below, so an empty history means the tap was
  // refused, not that the load was slow.
  s.frames(120);
  EXPECT_FALSE(s.buttons[3]->leaving());
  EXPECT_TRUE(s.engine.sceneHistory().empty());
  s.buttons[2]->onTapped();
  EXPECT_TRUE(s.cover->object().activeSelf());
  s.frames(70);  // about 50 steps of 0.02 alpha
  EXPECT_EQ(s.engine.sceneHistory(), std::vector<std::string>{"Level3"});
}

TEST(BaseOpen, AFirstStartStoresProgressZero) {
  LevelButtons s;
  s.frames(1);
  EXPECT_TRUE(s.engine.settings().hasKey("AssembleL"));
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(s.engine.settings().getInt("AssembleL", -1), 0);
}

}  // namespace
