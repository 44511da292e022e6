/*
 * Starts the store review flow at two star milestones, tracked by an int in the settings. The
 * start check advances that state and then calls StartReview, which requests a ticket and launches
 * the flow with it, one callback inside the other. Completion overwrites the state with a value
 * that neither milestone matches.
 */
#include "menu/RateAppModule.h"

#include "menu/RatingLine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"

int RateAppModule::launchSceneCount = 0;

namespace {
const platform::Registration<RateAppModule> registration("RateAppModule", [](auto& t) {
  t.field("checkKey", &RateAppModule::checkKey);
  t.field("ratingLine", &RateAppModule::ratingLine);
  t.operation("StartReview", &RateAppModule::StartReview);
});
}  // namespace

void RateAppModule::onStart() {
  if (++launchSceneCount != 2) return;
  platform::Settings& s = engine().settings();
  const int state = s.getInt(checkKey, 0);
  RatingLine* line = ratingLine.get();
  const int stars = line ? line->Stars() : 0;
  // The milestones are taken in order: with 7 stars and state 0 this branch runs, and the 6 star
  // one has to wait for a later process.
  if (stars >= 3 && state == 0) {
    // Stored first, so a flow that fails does not use the same milestone again.
    s.setInt(checkKey, 1);
    StartReview();
  } else if (stars >= 6 && state == 1) {
    s.setInt(checkKey, 2);
    StartReview();
  }
}

void RateAppModule::StartReview() {
  auto* services = engine().module<platform::Services>();
  if (!services) return;
  platform::Engine& engine = this->engine();
  platform::ReviewService& review = services->review();
  const std::string key = checkKey;
  review.requestReviewFlow(
      [&engine, &review, key](platform::ReviewError error, platform::ReviewTicket ticket) {
        if (error != platform::ReviewError::None) {
          engine.log().info(std::string("Error 1: ") + platform::reviewErrorName(error));
          return;
        }
        // The flow can only be launched with the ticket from a successful request, hence the
        // nesting. An error here is logged without returning, so the closing log line is still
        // written.
        review.launchReviewFlow(ticket, [&engine, key](platform::ReviewError error, bool success) {
          if (error != platform::ReviewError::None)
            engine.log().info(std::string("Error 2: ") + platform::reviewErrorName(error));
          if (success) engine.settings().setInt(key, 10);
          engine.log().info("Review process finished");
        });
      });
}
