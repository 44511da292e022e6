/*
 * Runs two linked fades from onUpdate. The screen's alpha moves toward targetAlpha, and each alpha
 * applied also sets the music's target to its complement, so the music trails the screen.
 * ShowGameOver only raises the flags and targets; the update does the fading, screen first, so the
 * music works with the same frame's target.
 */
#include "course/GameOverUI.h"

#include <cmath>

#include "course/FinishPanel.h"
#include "course/StatusUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "toolkit/ads/AdsModule.h"

namespace {
const platform::Registration<GameOverUI> registration("GameOverUI", [](auto& t) {
  t.field("gameOverElements", &GameOverUI::gameOverElements);
  t.field("activateObjects", &GameOverUI::activateObjects);
  t.field("gameOverScreen", &GameOverUI::gameOverScreen);
  t.field("statusUi", &GameOverUI::statusUi);
  t.field("score", &GameOverUI::score);
  t.field("animationSpeed", &GameOverUI::animationSpeed);
  t.field("musicObject", &GameOverUI::musicObject);
  t.state("activeUi", &GameOverUI::activeUi);
  t.state("currentAlpha", &GameOverUI::currentAlpha);
  t.state("targetAlpha", &GameOverUI::targetAlpha);
  t.state("activeMusic", &GameOverUI::activeMusic);
  t.state("currentTargetMusicState", &GameOverUI::currentTargetMusicState);
  t.state("targetMusicState", &GameOverUI::targetMusicState);
  t.operation("ShowGameOver", &GameOverUI::ShowGameOver);
  t.operation("SetupScore", &GameOverUI::SetupScore);
  t.operation("DeactivateUi", &GameOverUI::DeactivateUi);
  t.operation("UpdateAlpha", &GameOverUI::UpdateAlpha);
  t.operation("UpdateMusic", &GameOverUI::UpdateMusic);
});

}  // namespace

void GameOverUI::onCreate() {
  currentTargetMusicState = targetMusicState = 1;
  if (gameOverScreen) gameOverScreen->raycastTarget = false;
  // Applies the starting alpha to the graphics, so they need not be authored transparent.
  UpdateAlpha(currentAlpha);
  UpdateMusic(1);
}

void GameOverUI::ShowGameOver() {
  activeMusic = true;
  activeUi = true;
  targetAlpha = 1;
  for (auto& o : activateObjects)
    if (o) o->setActive(true);
  if (statusUi) statusUi->HideUi();
  // The screen also works where no ads module exists.
  if (AdsModule* ads = AdsModule::Instance()) ads->ShowInterstitial();
}

void GameOverUI::SetupScore(int count) {
  if (score) score->text = FinishPanel::metersText(count);
}

// Disables the graphics without touching the alpha or the fade flags; the finish line uses it to
// keep this screen out of sight.
void GameOverUI::DeactivateUi() {
  for (auto& g : gameOverElements)
    if (g) g->setEnabled(false);
}

void GameOverUI::UpdateAlpha(float alpha) {
  for (auto& g : gameOverElements)
    if (g) g->setAlpha(alpha);
  // Alpha 0.25 asks for music at 0.75.
  targetMusicState = 1 - alpha;
}

void GameOverUI::UpdateMusic(float state) {
  if (!musicObject) return;
  musicObject->setVolume(state);
  musicObject->setPitch(state);
}

void GameOverUI::ShowUiProcess() {
  if (!activeUi) return;
  // At speed 0.05 alpha runs 0.05, 0.0975 and so on, taking about 90 frames to come within 0.01 of
  // 1.
  currentAlpha = platform::lerp(currentAlpha, targetAlpha, animationSpeed);
  if (std::abs(currentAlpha - targetAlpha) < 0.01f) {
    currentAlpha = targetAlpha;
    // The backdrop was set to ignore taps in onCreate; it takes them only once the fade has ended.
    if (gameOverScreen) gameOverScreen->raycastTarget = true;
    activeUi = false;
  }
  UpdateAlpha(currentAlpha);
}

void GameOverUI::MusicProcess() {
  if (!activeMusic) return;
  currentTargetMusicState =
      platform::lerp(currentTargetMusicState, targetMusicState, animationSpeed * 0.1f);
  // The first frame puts the target at 0.95, some 0.05 away, so this test does not end the fade
  // before it has begun.
  if (std::abs(currentTargetMusicState - targetMusicState) < 0.01f) {
    currentTargetMusicState = targetMusicState;
    activeMusic = false;
  }
  UpdateMusic(currentTargetMusicState);
}

void GameOverUI::onUpdate() {
  ShowUiProcess();
  MusicProcess();
}
