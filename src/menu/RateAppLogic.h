#pragma once
// Opens the game's rating panel 1.5 s into a menu start once the player has 3 stars (never on
// the first menu start of the process, unless they were asked before), and once asked shows the
// menu's rate entry. The prompt's state is an int under `checkKey`: 0 never asked, 1 asked,
// 2 rated.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiText.h"

class RatePanel;
class RatingLine;

class RateAppLogic : public platform::Behaviour {
 public:
  std::string checkKey;
  platform::Ref<RatingLine> ratingLine;
  platform::Ref<RatePanel> ratePanel;
  platform::Ref<platform::UiText> rateAppMenuName;

  // Starts of this type in the process (tests reset it to act as a new process).
  static int launchSceneCount;
  static void resetLaunchSceneCount() { launchSceneCount = 0; }

  void Rated();
  platform::Routine ShowPanel();

 protected:
  void onStart() override;
};
