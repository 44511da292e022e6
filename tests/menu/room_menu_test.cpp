// The room menu: the rate-us reminder over menu starts, rooms locked by the room before, their
// stars and the distance totals of both modes, the sound switch, the room taps and the camera's
// drag and glide, and the splash screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScene.h"
#include "menu/LevelTouch.h"
#include "menu/MoveCamera.h"
#include "menu/Rooms.h"
#include "menu/UIofMenu.h"
#include "menu/View.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace {

using platform::AudioListener;
using platform::SpriteRenderer;

// The vectors rooms and touches run parallel to the scene names given: index i is the same room in
// both and in the menu's own Levels.
struct RoomMenu : MenuScene {
  UIofMenu* ui = nullptr;
  std::vector<Rooms*> rooms;
  std::vector<LevelTouch*> touches;
  platform::SceneObject* reminder = nullptr;
  platform::UiImage* dragArea = nullptr;
  platform::UiText* distance = nullptr;
  platform::UiImage* p1 = nullptr;
  platform::UiImage* p2 = nullptr;

  // A menu over the named rooms; its first frame runs at once.
  explicit RoomMenu(std::vector<std::string> sceneNames = {"Room1", "Room2", "Room3"},
                    std::vector<std::string> groupNames = {}) {
    platform::SceneObject& uiObject = engine.createObject("UI");
    uiObject.addComponent<platform::Animation>();
    ui = &uiObject.addComponent<UIofMenu>();
    ui->Stars_1.path = "one";
    ui->Stars_2.path = "two";
    ui->Stars_3.path = "three";
    ui->SoundOn = "on";
    ui->SoundOff = "off";
    ui->NameOfModeN = "RoomsX";
    platform::SceneObject& sound = engine.createObject("Sound", &uiObject.transform());
    sound.addComponent<platform::Animation>();
    p1 = &engine.createObject("P1", &sound.transform()).addComponent<platform::UiImage>();
    p2 = &engine.createObject("P2", &sound.transform()).addComponent<platform::UiImage>();
    ui->P1 = p1;
    ui->P2 = p2;
    distance = &engine.createObject("Distance").addComponent<platform::UiText>();
    ui->DistanceText = distance;
    reminder = &engine.createObject("Rate");
    reminder->setActive(false);
    ui->RateImage = reminder;
    dragArea = &engine.createObject("Drag").addComponent<platform::UiImage>();
    ui->ImageMove = dragArea;
    for (std::size_t i = 0; i < sceneNames.size(); ++i) {
      // A tap finds its room through the name of the group, so by default each group is named by
      // its index. Names passed in replace these from the front, which lets a test break the link
      // on purpose.
      const std::string group = i < groupNames.size() ? groupNames[i] : std::to_string(i);
      platform::SceneObject& g = engine.createObject(group);
      Rooms& room = g.addComponent<Rooms>();
      room.SceneName = sceneNames[i];
      platform::SceneObject& image = engine.createObject("Image", &g.transform());
      room.LevelImage = &image.addComponent<SpriteRenderer>();
      image.addComponent<platform::BoxCollider>();
      touches.push_back(&image.addComponent<LevelTouch>());
      room.StarsOnLevel =
          &engine.createObject("Stars", &g.transform()).addComponent<SpriteRenderer>();
      // A marker path: finding it unchanged after the first frame proves that the menu left this
      // room's stars alone.
      room.StarsOnLevel->sprite.path = "scene stars";
      room.GlowImage = &engine.createObject("Glow", &g.transform()).addComponent<SpriteRenderer>();
      // The order matters, since each room after the first is unlocked by the record of the one
      // before it in this list.
      ui->Levels.emplace_back(&room);
      rooms.push_back(&room);
    }
  }

  // Settings that a test stores between building the menu and this call are the ones the menu sees
  // on its first frame.
  void start() { frame(); }
  platform::BoxCollider* box(int i) {
    return rooms[i]->LevelImage->object().getComponent<platform::BoxCollider>();
  }
};

TEST(UIofMenu, FirstStartCountsOneAndSwitchesSoundOn) {
  RoomMenu m;
  m.start();
  // With nothing stored, the count goes from 0 to 1 and the sound setting is written as on.
  EXPECT_EQ(m.settings().getInt("ratedCount"), 1);
  EXPECT_EQ(m.settings().getInt("Sound"), 1);
  EXPECT_FALSE(AudioListener::pause(m.engine));
  EXPECT_FALSE(m.reminder->activeSelf());
  EXPECT_EQ(m.p1->sprite, "on");
  EXPECT_EQ(m.p2->sprite, "off");
}

TEST(UIofMenu, TheFourthStartShowsTheReminderAndLaterPutsItOffForTenStarts) {
  RoomMenu m;
  // The start itself adds one, so a stored 3 becomes 4 and brings up the reminder. While it shows,
  // the drag area takes no raycasts, and RateLater() gives them back.
  m.settings().setInt("ratedCount", 3);
  m.start();
  EXPECT_EQ(m.settings().getInt("ratedCount"), 4);
  EXPECT_TRUE(m.reminder->activeSelf());
  EXPECT_FALSE(m.dragArea->raycastTarget);
  m.ui->RateLater();
  // Each start adds one, so from -10 it takes ten starts just to get back to 0.
  EXPECT_EQ(m.settings().getInt("ratedCount"), -10);
  EXPECT_FALSE(m.reminder->activeSelf());
  EXPECT_TRUE(m.dragArea->raycastTarget);

  RoomMenu rated;
  rated.settings().setInt("ratedCount", 8);
  rated.start();
  rated.ui->RateGame("https://example.org/store");
  EXPECT_EQ(rated.links->opened(), std::vector<std::string>{"https://example.org/store"});
  EXPECT_TRUE(rated.settings().hasKey("rated"));
  // The count becomes 9, well past the fourth start, yet the stored "rated" key keeps the reminder
  // hidden.
  RoomMenu again;
  again.settings().setInt("ratedCount", 8);
  again.settings().setInt("rated", 1);
  again.start();
  EXPECT_FALSE(again.reminder->activeSelf());
}

TEST(UIofMenu, RoomsOpenByThePreviousRoomsRateAndShowStrictStarThresholds) {
  struct Case {
    float rate;
    const char* stars;
  };
  // The limits are 0.8 and 0.4, and a rate must be above them: 0.85 gives three stars, exactly 0.8
  // only two, 0.41 still two and exactly 0.4 one.
  for (Case c : {Case{0.85f, "three"}, Case{0.8f, "two"}, Case{0.41f, "two"}, Case{0.4f, "one"}}) {
    RoomMenu m;
    // Only the first room has a record. It opens room 2, and as room 2 has none, room 3 stays
    // locked.
    m.settings().setFloat("Room1Rate", c.rate);
    m.start();
    EXPECT_TRUE(m.rooms[0]->StarsOnLevel->enabled());
    EXPECT_EQ(m.rooms[0]->StarsOnLevel->sprite.path, c.stars) << c.rate;
    // Room 2 is open (its predecessor has a record), its stars as the scene has them.
    EXPECT_TRUE(m.box(1)->enabled());
    EXPECT_EQ(m.rooms[1]->StarsOnLevel->sprite.path, "scene stars");
    EXPECT_FLOAT_EQ(m.rooms[1]->LevelImage->color.a, 1);
    // Room 3 is locked.
    EXPECT_FALSE(m.box(2)->enabled());
    EXPECT_FLOAT_EQ(m.rooms[2]->LevelImage->color.a, 0.17f);
    EXPECT_FLOAT_EQ(m.rooms[2]->GlowImage->color.a, 0.37f);
    EXPECT_FALSE(m.rooms[2]->StarsOnLevel->enabled());
  }
  RoomMenu fresh;
  fresh.start();
  EXPECT_FALSE(fresh.rooms[0]->StarsOnLevel->enabled());  // the first room is never locked
  EXPECT_TRUE(fresh.box(0)->enabled());
  EXPECT_FALSE(fresh.box(1)->enabled());
}

TEST(UIofMenu, DistanceTotalsAddTheOtherModesTotal) {
  // The room's own 120 is stored as this mode's total under "s1", and the 300 kept under "s1X" is
  // added only for the text: 420.
  RoomMenu m({"Room1"});
  m.settings().setInt("Room1D", 120);
  m.settings().setInt("s1X", 300);
  m.start();
  EXPECT_EQ(m.settings().getInt("s1"), 120);
  EXPECT_EQ(m.distance->text, "420 meters");

  // With these room names the two keys swap roles. Room 2 is locked because "Room1XRate" is
  // absent, so the total is 50 and the text shows 50 + 420 = 470.
  RoomMenu x({"Room1X", "Room2X"});
  x.settings().setInt("Room1XD", 50);
  x.settings().setInt("Room2XD", 70);  // locked: not counted
  x.settings().setInt("s1", 420);
  x.start();
  EXPECT_EQ(x.settings().getInt("s1X"), 50);
  EXPECT_EQ(x.distance->text, "470 meters");
}

TEST(UIofMenu, StoredSoundOffPausesAndOnePressSwitchesItBack) {
  RoomMenu m;
  // A stored 0 is not the same as no value: an absent setting is switched on at the first start,
  // this one stays off.
  m.settings().setInt("Sound", 0);
  m.start();
  EXPECT_EQ(m.p2->sprite, "on");
  EXPECT_EQ(m.p1->sprite, "off");
  EXPECT_TRUE(AudioListener::pause(m.engine));
  // The first press turns the sound on. If the second were not ignored, the setting would be back
  // at 0 in the checks below.
  m.ui->SoundButton();
  m.ui->SoundButton();  // within 0.5 s: ignored
  EXPECT_EQ(m.settings().getInt("Sound"), 1);
  EXPECT_FALSE(AudioListener::pause(m.engine));
  m.seconds(0.6);
  m.ui->SoundButton();
  EXPECT_EQ(m.settings().getInt("Sound"), 0);
  EXPECT_TRUE(AudioListener::pause(m.engine));
}

TEST(UIofMenu, ModeChangeLoadsTheOtherMenuAfterASecondWithTheSoundBackOn) {
  RoomMenu m;
  // The sound starts off so that the listener is paused, which makes its release by the mode
  // change visible at the end.
  m.settings().setInt("Sound", 0);
  m.start();
  m.ui->ChangeModeButton();
  m.seconds(0.9);
  EXPECT_TRUE(m.engine.sceneHistory().empty());
  m.seconds(0.2);
  EXPECT_EQ(m.engine.sceneHistory(), std::vector<std::string>{"RoomsX"});
  EXPECT_FALSE(AudioListener::pause(m.engine));  // the next scene decides for itself
}

TEST(LevelTouch, GroupNamesAreRoomIndexesOnlyAsWholeNumbersInRange) {
  struct Case {
    const char* name;
    int expected;  // -1: none
  };
  // With three rooms the valid indexes are 0 to 2, so "3" is just out of range. A trailing letter,
  // a leading space, an empty name and a number too large for an int all give no index rather than
  // a partial one.
  for (Case c : {Case{"0", 0}, Case{"2", 2}, Case{"3", -1}, Case{"-1", -1}, Case{"1a", -1},
                 Case{"", -1}, Case{" 1", -1}, Case{"99999999999", -1}}) {
    const auto index = LevelTouch::roomIndex(c.name, 3);
    EXPECT_EQ(index.value_or(-1), c.expected) << c.name;
  }
}

TEST(LevelTouch, AShortStillTapStartsItsRoomOnceAfterTheArmingDelay) {
  RoomMenu m;
  m.start();
  LevelTouch& t = *m.touches[0];
  // This tap comes before the arming delay is over. The 1.5 s that follow are longer than a room
  // takes to start, so an empty history means the tap was dropped, not merely pending.
  t.onPressed({100, 100});
  t.onReleased({100, 100});
  m.seconds(1.5);
  EXPECT_TRUE(m.engine.sceneHistory().empty()) << "disarmed for the first 3 s";
  m.seconds(1.6);
  t.onPressed({100, 100});
  // A movement of 4 by 1 pixels is far below the 64 pixels that count as wandering, so this is
  // still a tap.
  t.onDragged({104, 101});
  t.onReleased({104, 101});
  EXPECT_TRUE(m.ui->buttonOfLevel);
  m.touches[1]->onPressed({10, 10});  // a second room while one starts: nothing
  m.touches[1]->onReleased({10, 10});
  m.seconds(1.1);
  EXPECT_EQ(m.engine.sceneHistory(), std::vector<std::string>{"Room1"});
}

TEST(LevelTouch, ALongOrWanderingTapOrABadGroupNameStartsNothing) {
  {
    RoomMenu m;
    m.start();
    // Past the 3 s arming delay, so only the tap's own length or path can be what rejects it.
    m.seconds(3.1);
    m.touches[0]->onPressed({100, 100});
    m.seconds(0.4);  // longer than LimitedTime (0.3 s)
    m.touches[0]->onReleased({100, 100});
    m.touches[1]->onPressed({100, 100});
    // The limit is 0.05 × 1280 = 64 pixels and this goes to 65. The finger is released where it
    // went down, so the path between must count and not just the two ends.
    m.touches[1]->onDragged({100 + 0.05f * 1280 + 1, 100});  // wanders past 5 % of the width
    m.touches[1]->onReleased({100, 100});
    m.seconds(1.5);
    EXPECT_FALSE(m.ui->buttonOfLevel);
    EXPECT_TRUE(m.engine.sceneHistory().empty());
  }
  // "first" is no number and "7" is beyond the two rooms, so neither group leads to a room even
  // though both taps are good.
  RoomMenu named({"Room1", "Room2"}, {"first", "7"});
  named.start();
  named.seconds(3.1);
  for (LevelTouch* t : named.touches) {
    t->onPressed({100, 100});
    t->onReleased({100, 100});
  }
  named.seconds(1.5);
  EXPECT_FALSE(named.ui->buttonOfLevel);
  EXPECT_TRUE(named.engine.sceneHistory().empty());
}

TEST(MoveCamera, TheGlideStartsAtTwiceTheLastStepAndDecaysToOnePercent) {
  MenuScene s;
  platform::SceneObject& camera = s.engine.createObject("Camera");
  MoveCamera& move = s.engine.createObject("Drag").addComponent<MoveCamera>();
  move.CameraTransform = &camera;
  // The limits are wide enough to keep the spring out of this test: the whole glide adds up to
  // less than 0.93 / 0.07, about 13.3 units.
  move.X_Limites = {-100, 100};
  s.frame();
  move.Move = false;
  move.newDelta = 0.5f;
  move.TouchEnd();
  EXPECT_FLOAT_EQ(move.oldDelta, 1.0f);
  EXPECT_FLOAT_EQ(move.SavedDelta, 0.5f);
  float x = camera.transform().position().x;
  int steps = 0;
  // The glide ends at one percent of SavedDelta, 0.01 × 0.5 = 0.005. Each frame shrinks the step
  // first and then moves the camera by the new value, against the sign of the step. The cap of 200
  // makes a glide that never decays fail instead of hanging.
  while (move.oldDelta > 0.005f && steps < 200) {
    const float before = move.oldDelta;
    s.engine.frame(0.02);
    ++steps;
    EXPECT_NEAR(move.oldDelta, before * 0.93f, 1e-6f);
    EXPECT_NEAR(camera.transform().position().x, x - move.oldDelta, 1e-4f);
    x = camera.transform().position().x;
  }
  EXPECT_EQ(steps, 74);  // 0.93^74 of 1.0 is the first at or below 0.005
  const float kept = move.oldDelta;
  // Once at or below the threshold the step is frozen, not set to zero, so one more frame must
  // leave it as it was.
  s.engine.frame(0.02);
  EXPECT_FLOAT_EQ(move.oldDelta, kept);
}

TEST(MoveCamera, BeyondALimitTheSpringPullsTheCameraBack) {
  MenuScene s;
  platform::SceneObject& camera = s.engine.createObject("Camera");
  MoveCamera& move = s.engine.createObject("Drag").addComponent<MoveCamera>();
  move.CameraTransform = &camera;
  move.X_Limites = {0, 10};
  camera.transform().setPosition({15, 0, 0});
  s.frame();
  s.engine.frame(0.02);
  EXPECT_NEAR(camera.transform().position().x, 14, 1e-4f);  // 15 − (15 − 10) × 0.2
}

TEST(View, WaitsThreeSecondsThenFadesAndLoadsTheNextScene) {
  MenuScene s;
  platform::UiImage& picture = s.engine.createObject("Splash").addComponent<platform::UiImage>();
  View& view = s.engine.createObject("View").addComponent<View>();
  view.view = &picture;
  view.NameOfNextScene = "Menu";
  // The two waits bracket the 3 s: at 2.9 s the picture is still opaque, and at 3.1 s the fade has
  // begun. The next scene loads only after the fade.
  s.seconds(2.9);
  EXPECT_FLOAT_EQ(picture.alpha(), 1);
  s.seconds(0.2);
  EXPECT_LT(picture.alpha(), 1);
  s.seconds(0.5);  // 20 steps of 0.05
  EXPECT_EQ(s.engine.sceneHistory(), std::vector<std::string>{"Menu"});
}

}  // namespace
