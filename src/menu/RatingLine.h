#pragma once
// The player's totals in the menu: stars over the levels' star keys, distance over
// `distanceKeys`, and the rating (distance + `starsToRatingMultiplier` × stars), shown as
// "6/30", "900m" and "1500". The totals are computed on their first read, whoever reads first
// (the rating prompt and the leaderboard read them on their own first frames).

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiText.h"

class RatingLine : public platform::Behaviour {
 public:
  platform::Ref<platform::UiText> starsView, distanceView, ratingView;
  int starsToRatingMultiplier = 100;
  std::vector<std::string> starsKeys;  // the catalogue's star keys, one per level
  std::vector<std::string> distanceKeys;

  int Stars();
  void setStars(int stars) { computeOnce(), stars_ = stars; }
  int Rating();
  void setRating(int rating) { computeOnce(), rating_ = rating; }

 protected:
  void onStart() override;

 private:
  void computeOnce();

  bool computed_ = false;
  int stars_ = 0;
  int rating_ = 0;
};
