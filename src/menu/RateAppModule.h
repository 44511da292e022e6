#pragma once
// Asks the store's in-app review service for a review on the second menu start of a process: at
// 3 stars the first time (state 1 under `checkKey`), at 6 stars the second (state 2); a flow
// that completes stores 10. Errors are logged as "Error 1: " / "Error 2: " with the error's name,
// and every launched flow ends with "Review process finished".

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class RatingLine;

class RateAppModule : public platform::Behaviour {
 public:
  std::string checkKey;
  platform::Ref<RatingLine> ratingLine;

  // Starts of this type in the process (tests reset it to act as a new process).
  static int launchSceneCount;
  static void resetLaunchSceneCount() { launchSceneCount = 0; }

  // Runs the review flow. Its answers may come after this scene is gone: they hold only the
  // engine and the key, taken now.
  void StartReview();

 protected:
  void onStart() override;
};
