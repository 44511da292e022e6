// Lessons: the overlay's steps (fade in, hold, fade out), the refused repeat, the waiting request,
// cutting a step short, the three triggers, the hint sequence and the lesson arrow of a target.

#include <gtest/gtest.h>

#include "course/Lessons.h"
#include "course/StudyOfPlayer.h"
#include "course/TouchAndActivateNewLesson.h"
#include "course/TouchAndFinishLessonAction.h"
#include "course/TriggerLessonActivator.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "run/CrashFull.h"
#include "run/RunScene.h"

namespace {

// Exercises the lesson overlay and the components that send it requests. The scene wires a
// background and a text line to a Lessons component with three steps, and the tests start, queue
// or cut steps and then run frames until showing() turns false. A request made while a step shows
// waits in a single slot, and a later one replaces it. The StudyOfPlayer tests use a plain
// RunScene and check both of its uses: a sequence of hint pictures, and an arrow that goes away
// with its target.
struct LessonScene : RunScene {
  Lessons* lessons = nullptr;
  platform::UiImage* back = nullptr;
  platform::UiText* text = nullptr;

  LessonScene() {
    platform::SceneObject& overlay = engine.createObject("Lessons");
    back = &overlay.addComponent<platform::UiImage>();
    back->setAlpha(0);
    platform::SceneObject& line = engine.createObject("Line", &overlay.transform());
    text = &line.addComponent<platform::UiText>();
    text->setAlpha(0);
    lessons = &overlay.addComponent<Lessons>();
    // Three steps make 0 to 2 the valid ids; the tests use -1 and 3 as the ids just outside. Each
    // step holds for 1 s.
    lessons->parts = {
        {0, 1, "Tap the glass", false}, {0, 1, "Again", false}, {0, 1, "Last", false}};
    // Both graphics belong to the fade, so background and text must reach full alpha together.
    lessons->elements = {platform::Ref<platform::Graphic>(back),
                         platform::Ref<platform::Graphic>(text)};
    lessons->lessonText = *text;
    lessons->animationSpeed = 0.2f;
  }
  // Frames until nothing shows (at most 20 s).
  int framesUntilDone() {
    int n = 0;
    // An overlay that does not finish makes this return 1200, which breaks the upper bound in the
    // test for a cut step.
    while (lessons->showing() && n < 1200) {
      frame();
      ++n;
    }
    return n;
  }
};

TEST(Lessons, AStepFadesInHoldsAndFadesOutAndIsNotRepeated) {
  LessonScene s;
  s.lessons->ActivatePart(0);
  EXPECT_EQ(s.text->text, "Tap the glass");
  s.seconds(0.5);
  EXPECT_GE(s.back->alpha(), 0.99f);
  EXPECT_GE(s.text->alpha(), 0.99f);
  const int frames = s.framesUntilDone();
  // Half a second has gone into the fade-in and the start of the hold, so well over 40 frames must
  // remain.
  EXPECT_GT(frames, 40);  // the 1 s hold, then the fade-out
  EXPECT_FLOAT_EQ(s.back->alpha(), 0);
  s.lessons->ActivatePart(0);  // the step last started: refused
  EXPECT_FALSE(s.lessons->showing());
  // With three steps both ids are out of range and must be ignored without starting anything.
  for (int bad : {-1, 3}) s.lessons->ActivatePart(bad);
  EXPECT_FALSE(s.lessons->showing());
  // Only the step started last is refused, so a different one starts normally.
  s.lessons->ActivatePart(1);
  EXPECT_TRUE(s.lessons->showing());
}

// Step 0 is showing when 1 and 2 are requested. There is one waiting slot and no queue, so 2
// overwrites 1 and step 1 is not shown.
TEST(Lessons, OfTwoWaitingRequestsTheLaterWins) {
  LessonScene s;
  s.lessons->ActivatePart(0);
  s.lessons->ActivatePart(1);
  s.lessons->ActivatePart(2);
  EXPECT_EQ(s.lessons->awaitPartForActivate(), 2);
  s.framesUntilDone();
  // One more frame gives the waiting request time to be taken up; the slot then reads -1, meaning
  // empty.
  s.frame();
  EXPECT_EQ(s.lessons->currentPartId(), 2);
  EXPECT_EQ(s.text->text, "Last");
  EXPECT_EQ(s.lessons->awaitPartForActivate(), -1);
}

TEST(Lessons, FinishingTheCurrentStepSkipsItsHold) {
  LessonScene s;
  s.lessons->ActivatePart(0);
  // The id must match the step on show, so a late call for another lesson cannot cut this one
  // short.
  s.lessons->FinishCurrentPart(1);  // another step: nothing changes
  s.lessons->FinishCurrentPart(0);
  const int frames = s.framesUntilDone();
  // Sixty frames are 1 s, the length of the hold alone. Ending sooner proves that the hold was
  // skipped.
  EXPECT_LT(frames, 60);  // fades only, no 1 s hold
}

TEST(Lessons, TriggersAskTheOverlayAndSkipWithoutOne) {
  LessonScene s;
  platform::SceneObject& zone = s.engine.createObject("Zone");
  TriggerLessonActivator& trigger = zone.addComponent<TriggerLessonActivator>();
  trigger.lessons = *s.lessons;
  trigger.partId = 1;
  platform::SceneObject& any = s.engine.createObject("Shard");  // any body, no tag needed
  trigger.onTriggerEnter(any.addComponent<platform::BoxCollider>());
  EXPECT_EQ(s.lessons->currentPartId(), 1);

  TouchAndFinishLessonAction& cut =
      s.engine.createObject("Cut").addComponent<TouchAndFinishLessonAction>();
  cut.lessons = *s.lessons;
  // Matches the step that the zone has just started; with another id the tap would have no effect.
  cut.lessonId = 1;
  cut.onTapped();
  s.framesUntilDone();
  TouchAndActivateNewLesson& tap =
      s.engine.createObject("Tap").addComponent<TouchAndActivateNewLesson>();
  // Step 2 differs from the step started last, which would be refused as a repeat. The first tap,
  // without an overlay, must do nothing rather than fail.
  tap.lessonId = 2;
  tap.onTapped();  // no overlay set: nothing
  EXPECT_FALSE(s.lessons->showing());
  tap.lessons = *s.lessons;
  tap.onTapped();
  EXPECT_EQ(s.lessons->currentPartId(), 2);
}

TEST(StudyOfPlayer, ShowsThreePicturesThenRemovesItself) {
  RunScene s;
  platform::SceneObject& hint = s.engine.createObject("Hint");
  // The object stays inactive until the image and both later picture names are set, so the
  // sequence begins with its fields complete.
  hint.setActive(false);
  platform::UiImage& image = hint.addComponent<platform::UiImage>();
  image.setAlpha(0);
  image.sprite = "sprites/first.svg";
  StudyOfPlayer& study = hint.addComponent<StudyOfPlayer>();
  study.Slabs = "sprites/slabs.svg";
  study.Collision_spr = "sprites/collision.svg";
  hint.setActive(true);
  s.seconds(3.5);
  EXPECT_GE(image.alpha(), 1);
  s.seconds(14 + 1);  // past the second fade-in
  EXPECT_EQ(image.sprite, "sprites/slabs.svg");
  // By now 58.5 s have passed, long enough for the remaining picture and for the object to remove
  // itself.
  s.seconds(40);
  EXPECT_EQ(s.engine.find("Hint"), nullptr);
}

TEST(StudyOfPlayer, ABrokenTargetFadesItsLessonArrowThenRemovesIt) {
  RunScene s;
  platform::SceneObject& target = s.engine.createObject("Glass");
  CrashFull& glass = target.addComponent<CrashFull>();
  // The arrow hangs below a holder so the test can show that the holder goes too and no empty
  // object is left behind.
  platform::SceneObject& holder = s.engine.createObject("Arrow Holder");
  platform::SceneObject& arrow = s.engine.createObject("Arrow", &holder.transform());
  platform::SpriteRenderer& sprite = arrow.addComponent<platform::SpriteRenderer>();
  arrow.addComponent<platform::Animation>();
  StudyOfPlayer& study = target.addComponent<StudyOfPlayer>();
  study.Arrow = arrow;
  s.frame();
  // Breaking the glass does not remove it at once. At 0.2 s it still exists while the arrow fades,
  // and at 0.7 s both target and holder are gone.
  glass.CrashToShards(0, nullptr);
  s.seconds(0.2);
  EXPECT_NE(s.engine.find("Glass"), nullptr);  // still fading
  EXPECT_LT(sprite.color.a, 1);
  s.seconds(0.5);
  EXPECT_EQ(s.engine.find("Glass"), nullptr);
  EXPECT_EQ(s.engine.find("Arrow Holder"), nullptr);
}

}  // namespace
