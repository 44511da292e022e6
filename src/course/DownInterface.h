#pragma once
// A tappable sound switch (pauses or unpauses all audio, stored under "SoundActive") and a readout
// of the distance flown over several levels (the sum of the listed distance keys, stored under
// "AllDistance").

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

class DownInterface : public platform::Behaviour {
 public:
  bool ThisSound = false;
  bool ThisDistance = false;
  platform::Ref<platform::UiImage> RectSound;
  std::string SpriteSyes, SpriteSno;  // sound on, sound off
  int SoundActive = 1;
  int ScoreArray = 0;
  int ToolkingArray = 0;
  int AssembleDist = 0;
  std::vector<std::string> ArrayDist;
  platform::Ref<platform::UiText> Distance;

  void onTapped() override;

 protected:
  void onStart() override;

 private:
  void applySound();
  void total();
};
