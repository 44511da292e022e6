#pragma once
// The game-over screen of a reserve level, opened when the reserve runs out: its graphics fade in
// at animationSpeed per frame while the level music slows and quietens at a tenth of that rate,
// the status display vanishes, the screen's objects come on and an interstitial is offered. Once
// fully shown its backdrop catches taps. It never closes by itself.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

class StatusUI;

class GameOverUI : public platform::Behaviour {
 public:
  // Level data.
  std::vector<platform::Ref<platform::Graphic>> gameOverElements;
  std::vector<platform::Ref<platform::SceneObject>> activateObjects;
  platform::Ref<platform::UiImage> gameOverScreen;
  platform::Ref<StatusUI> statusUi;
  platform::Ref<platform::UiText> score;
  float animationSpeed = 0.05f;
  platform::Ref<platform::AudioSource> musicObject;

  void ShowGameOver();
  void SetupScore(int count);
  void DeactivateUi();
  void UpdateAlpha(float alpha);
  void UpdateMusic(float state);
  // One frame of the screen fade and of the music fade.
  void ShowUiProcess();
  void MusicProcess();

  // Run state.
  bool activeUi = false;
  float currentAlpha = 0;
  float targetAlpha = 0;
  bool activeMusic = false;
  float currentTargetMusicState = 1;
  float targetMusicState = 1;

 protected:
  void onCreate() override;
  void onUpdate() override;
};
