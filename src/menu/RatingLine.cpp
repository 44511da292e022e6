/*
 * Sums the stored stars and distances once, fills in whichever text views are set and keeps the
 * totals for later reads. Start-up and both getters go through the same guarded computation, so
 * the order in which components start does not matter.
 */
#include "menu/RatingLine.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/storage/Settings.h"

namespace {
const platform::Registration<RatingLine> registration("RatingLine", [](auto& t) {
  t.field("starsView", &RatingLine::starsView);
  t.field("distanceView", &RatingLine::distanceView);
  t.field("ratingView", &RatingLine::ratingView);
  t.field("starsToRatingMultiplier", &RatingLine::starsToRatingMultiplier);
  t.field("starsKeys", &RatingLine::starsKeys);
  t.field("distanceKeys", &RatingLine::distanceKeys);
});
}  // namespace

void RatingLine::onStart() {
  computeOnce();
}

int RatingLine::Stars() {
  computeOnce();
  return stars_;
}

int RatingLine::Rating() {
  computeOnce();
  return rating_;
}

void RatingLine::computeOnce() {
  if (computed_) return;
  // The setters also compute first, so a value they set is not overwritten by a later read.
  computed_ = true;
  const platform::Settings& s = engine().settings();
  for (const std::string& key : starsKeys) stars_ += s.getInt(key, 0);
  if (starsView)
    starsView->text = std::to_string(stars_) + "/" + std::to_string(3 * starsKeys.size());
  int distance = 0;
  for (const std::string& key : distanceKeys) distance += s.getInt(key, 0);
  if (distanceView) distanceView->text = std::to_string(distance) + "m";
  // With the default multiplier, 900 of distance and 6 stars give 900 + 100 × 6 = 1500.
  rating_ = distance + starsToRatingMultiplier * stars_;
  if (ratingView) ratingView->text = std::to_string(rating_);
}
