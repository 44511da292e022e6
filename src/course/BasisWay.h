#pragma once
// The carousel's position indicator: set going by a carousel button, it fades out by 0.1 alpha
// per physics step, jumps to the slot of the new room and fades back in.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"

class BasisWay : public platform::Behaviour {
 public:
  platform::Ref<platform::UiImage> SpritesBase;
  float GoInNew = 0;                 // slot to move to
  std::vector<float> PointPosition;  // local x of each slot
  int Process = 0;                   // 0 idle, 1 fading out, 2 fading in

  void ResetPosition() { Process = 1; }

 protected:
  void onFixedUpdate() override;
};
