#pragma once
// The status display of a reserve level: the reserve as a radially filled ring with a dot riding
// at the end of the arc (clockwise from the top), a refill pulse ring that snaps to its design
// look and grows while it fades, a low-reserve ring that swings between invisible and its design
// alpha, and the course progress bar. Passive: others write its state; every frame it animates
// towards it. On the finish it shrinks towards its anchor and fades; at game over it vanishes.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

class StatusUI : public platform::Behaviour {
 public:
  // Level data.
  platform::Ref<platform::UiImage> circleStatus;
  platform::Ref<platform::UiImage> startPoint;  // its anchored y is the ring radius
  platform::Ref<platform::UiImage> endPoint;
  platform::Ref<platform::UiImage> wayPercentage;
  platform::Ref<platform::UiImage> circleAddStatus;
  platform::Ref<platform::UiImage> circleRedStatus;

  // Written by the reserve controller.
  float status = 0;  // reserve fraction 0..1
  bool activeRedSync = false;

  void ShowUi();
  void HideUi();
  void UpdateWayPercentage(float percentage);
  void SyncStatus(float amount) { status = amount; }
  void SyncRedStatus(bool redStatus) { activeRedSync = redStatus; }
  // Restarts the refill pulse from the ring's design size and alpha.
  void AddStatusVisual();
  void StartHideStatus();

  // Run state.
  float statusRadius = 0;
  float targetCircleSize = 0;
  float normalCircleSize = 0;
  float normalAlphaOfAddCircle = 0;
  float maxRedSyncAlpha = 0;
  float targetRedSyncAlpha = 0;
  bool hideStatusActive = false;

  // Where the dot sits for a reserve fraction, on a ring of `radius` (clockwise from the top).
  static glm::vec2 dotPosition(float status, float radius);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  static platform::UiRect* rectOf(const platform::Ref<platform::UiImage>& image);

  platform::Ref<platform::UiRect> ownRect;
  std::vector<platform::Ref<platform::Graphic>> elements;
};
