// The run controller's HUD: the seconds and tenths display, pop-ups, the distance bar, the star
// picture and the pause button after a lethal hit.

#include <gtest/gtest.h>

#include "RunScene.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace {

// Builds the run's HUD from plain text and image objects, feeds the run controller distances, hits
// and bonuses, and reads what it shows. The constructor must make the HUD objects first, because
// startWithHud adds the controller and runs its first frame at once. The pop-up pools and the star
// picture are assigned to the controller; the time labels, the bar and the pause button are not,
// so it has to find them by name.
struct HudScene : RunScene {
  platform::UiText* secondsText = nullptr;
  platform::UiText* tenths = nullptr;
  platform::UiImage* way = nullptr;
  platform::UiImage* pause = nullptr;
  platform::UiImage* stars = nullptr;
  // Texts and pools run in parallel: addTexts[i] sits on the same object as addPool[i], so the
  // text that changed tells which pool entry was used. The same holds for the del pair.
  std::vector<platform::UiText*> addTexts, delTexts;
  std::vector<platform::Ref<platform::Animation>> addPool, delPool;

  HudScene() {
    secondsText = &text("Time Info s");
    secondsText->object().getComponent<platform::UiRect>()->anchoredPosition = {100, 40};
    tenths = &text("Time Info ms");
    tenths->object().getComponent<platform::UiRect>()->anchoredPosition = {0, 40};
    way = &image("Way");
    pause = &image("Pause");
    stars = &image("Stars");
    for (int i = 0; i < 2; ++i) {
      addTexts.push_back(&text("Add " + std::to_string(i)));
      addPool.emplace_back(addTexts.back()->object().addComponent<platform::Animation>());
      delTexts.push_back(&text("Del " + std::to_string(i)));
      delPool.emplace_back(delTexts.back()->object().addComponent<platform::Animation>());
    }
  }

  platform::UiText& text(const std::string& name) {
    platform::SceneObject& o = engine.createObject(name);
    o.addComponent<platform::UiRect>();
    return o.addComponent<platform::UiText>();
  }
  platform::UiImage& image(const std::string& name) {
    platform::SceneObject& o = engine.createObject(name);
    o.addComponent<platform::UiRect>();
    return o.addComponent<platform::UiImage>();
  }

  BaseSystem& startWithHud(int budget, int length = 100) {
    run = &camera->addComponent<BaseSystem>();
    run->keyDistance = "D";
    run->keyStars = "S";
    run->_Time = budget;
    // A speed of zero keeps the camera from adding distance, so the tests can set Distance_current
    // themselves.
    run->Max_speed = {0};
    run->Distance_of = length;
    run->Add_pyramide = 3;
    run->Delete_collision = 5;
    run->Del_Objects = 2;
    run->Text_of_add = addPool;
    run->Text_of_del = delPool;
    run->StarsRender = *stars;
    run->Stars_1 = "sprites/star1.png";
    run->Stars_2 = "sprites/star2.png";
    run->Stars_3 = "sprites/star3.png";
    frame();
    return *run;
  }
};

TEST(RunHud, SecondsAndTenths) {
  HudScene s;
  s.startWithHud(100);
  EXPECT_EQ(s.secondsText->text, "99");  // the first second is taken at once
  // The tenths label is placed from the seconds label's x of 100, giving 142, and keeps its own y
  // of 40.
  EXPECT_FLOAT_EQ(s.tenths->object().getComponent<platform::UiRect>()->anchoredPosition.x,
                  100 + 22 + 20);
  EXPECT_FLOAT_EQ(s.tenths->object().getComponent<platform::UiRect>()->anchoredPosition.y, 40);
  s.seconds(0.25);
  EXPECT_EQ(s.tenths->text, ".8");
  s.seconds(1);
  EXPECT_EQ(s.secondsText->text, "98");
}

TEST(RunHud, PopUpsCycleAndShowTheAmounts) {
  HudScene s;
  BaseSystem& run = s.startWithHud(60);
  run.AddPyramide();
  EXPECT_EQ(s.addTexts[1]->text, "+3 ");  // the position moves before use
  run.EnergyDel_other(0);
  EXPECT_EQ(s.delTexts[1]->text, "-2 ");
  EXPECT_EQ(s.delTexts[1]->fontSize, 27);
  // With Del_Objects at 2, argument 0 showed 2 and -1 shows 1. The pool has two entries, so after
  // entry 1 the position wraps to 0.
  run.EnergyDel_other(-1);
  EXPECT_EQ(s.delTexts[0]->text, "-1 ");
  EXPECT_EQ(s.delTexts[0]->fontSize, 26);
  // This shows Delete_collision, 5, and moves on to entry 1 again. The clock stays far above zero,
  // so the pause button keeps taking taps.
  run.obstacleEntered(s.obstacle("ShotOther"));
  EXPECT_EQ(s.delTexts[1]->text, "-5 ");
  EXPECT_EQ(s.delTexts[1]->fontSize, 35);
  EXPECT_TRUE(s.pause->raycastTarget);
}

TEST(RunHud, DistanceBarStarsAndPause) {
  HudScene s;
  BaseSystem& run = s.startWithHud(10, 200);
  // 50 of a length of 200 fills a quarter of the bar.
  run.Distance_current = 50;
  s.frames(3);
  EXPECT_FLOAT_EQ(s.way->fillAmount, 0.25f);
  // One past the length of 200, so the run counts as finished and a star picture is chosen.
  run.Distance_current = 201;
  s.frames(2);
  EXPECT_EQ(s.stars->sprite, "sprites/star3.png");  // 9 of 10 seconds left

  HudScene lethal;
  BaseSystem& other = lethal.startWithHud(10);
  // Equal to Delete_collision, so the hit takes 5 - 5 = 0 and is lethal. The pause button must
  // stop taking taps within that same call, as no frame follows.
  other._Time = 5;
  other.obstacleEntered(lethal.obstacle("ShotPod"));
  EXPECT_FALSE(lethal.pause->raycastTarget);
}

}  // namespace
