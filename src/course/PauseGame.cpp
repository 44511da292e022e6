/*
 * Works a pause table as a small state machine held in NoLoop. A tap picks the action and plays
 * the sound, and onFixedUpdate then carries out the fade in steps of 0.1 and settles the final
 * state. Time is frozen only after the opening fade, but released before the closing one starts.
 */
#include "course/PauseGame.h"

#include <algorithm>

#include "course/SceneExit.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace {
const platform::Registration<PauseGame> registration("PauseGame", [](auto& t) {
  t.field("Pause", &PauseGame::Pause);
  t.field("Continie", &PauseGame::Continie);
  t.field("DefaultGo", &PauseGame::DefaultGo);
  t.field("TableRT", &PauseGame::TableRT);
  t.field("TableAll", &PauseGame::TableAll);
  t.field("PauseRT", &PauseGame::PauseRT);
  t.field("NameLevel", &PauseGame::NameLevel);
  t.field("PauseLoad", &PauseGame::PauseLoad);
  t.field("BlockerNoTap", &PauseGame::BlockerNoTap);
  t.state("NoLoop", &PauseGame::NoLoop);
});

void addAlpha(platform::UiImage* image, float delta) {
  if (image) image->setAlpha(image->alpha() + delta);
}
void addFill(platform::UiImage* image, float delta) {
  if (image) image->setFillAmount(image->fillAmount + delta);
}
}  // namespace

void PauseGame::playLoad() {
  if (auto* source = object().getComponent<platform::AudioSource>(); source && PauseLoad)
    source->playOneShot(PauseLoad);
}

void PauseGame::onTapped() {
  platform::UiImage* table = TableRT.get();
  // Each block needs NoLoop at 0 and leaves it nonzero, so one tap starts at most one action. An
  // object with both Pause and Continie set opens a table filled below 0.1 and closes it
  // otherwise.
  if (Pause && table && table->fillAmount < 0.1f && NoLoop == 0) {
    NoLoop = 1;
    if (TableAll) TableAll->setActive(true);
    playLoad();
    if (BlockerNoTap) BlockerNoTap->setActive(true);
  }
  if (Continie && NoLoop == 0) {
    engine().time().setTimeScale(1);
    NoLoop = -1;
    playLoad();
    if (BlockerNoTap) BlockerNoTap->setActive(false);
  }
  if (DefaultGo && NoLoop == 0) {
    engine().time().setTimeScale(1);
    NoLoop = 2;
    playLoad();
  }
}

void PauseGame::onFixedUpdate() {
  platform::UiImage* table = TableRT.get();
  platform::UiImage* button = PauseRT.get();
  if (NoLoop == 1) {
    // A missing table counts as fully faded, so time freezes on the first step. With a table,
    // going from alpha 0 to 1 takes about ten steps.
    if (table && table->alpha() < 1) {
      addAlpha(button, -0.1f);
      addAlpha(table, 0.1f);
      addFill(table, 0.1f);
    } else {
      NoLoop = 0;
      engine().time().setTimeScale(0);
    }
  } else if (NoLoop == -1) {
    if (table && table->alpha() > 0) {
      addAlpha(button, 0.1f);
      addAlpha(table, -0.1f);
      addFill(table, -0.1f);
    } else {
      NoLoop = 0;
      if (TableAll) TableAll->setActive(false);
    }
  } else if (NoLoop == 2 || NoLoop == -2) {
    // Nothing here brings NoLoop back to 0 after this, so further taps on this object are ignored
    // while the scene is being left.
    NoLoop = -2;
    if (table && table->alpha() > 0) {
      addAlpha(table, -0.1f);
      addFill(table, -0.1f);
    }
    // One load: the scene change takes effect at the end of the frame.
    if (!loadIssued_) {
      // The load is requested on the first leaving step, without waiting for the table to fade.
      loadIssued_ = true;
      leaveSceneFor(engine(), NameLevel, "PauseGame on " + object().name());
    }
  }
}
