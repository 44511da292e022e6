/*
 * Decides once per menu start whether to offer the rating panel, show the rate entry or do
 * nothing. The decision rests on the starts counted in this process, the stored state, the network
 * being reachable and the star total. The stored state only moves forward here, so the panel is
 * offered once.
 */
#include "menu/RateAppLogic.h"

#include "menu/RatePanel.h"
#include "menu/RatingLine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"

int RateAppLogic::launchSceneCount = 0;

namespace {
const platform::Registration<RateAppLogic> registration("RateAppLogic", [](auto& t) {
  t.field("checkKey", &RateAppLogic::checkKey);
  t.field("ratingLine", &RateAppLogic::ratingLine);
  t.field("ratePanel", &RateAppLogic::ratePanel);
  t.field("rateAppMenuName", &RateAppLogic::rateAppMenuName);
  t.operation("Rated", &RateAppLogic::Rated);
});
}  // namespace

void RateAppLogic::onStart() {
  // Counted before any early return, so a start that is offline still counts.
  ++launchSceneCount;
  platform::Settings& s = engine().settings();
  const int state = s.getInt(checkKey, 0);
  if (launchSceneCount <= 1 && state != 1) return;
  auto* services = engine().module<platform::Services>();
  if (!services || !services->reachability().reachable()) return;
  RatingLine* line = ratingLine.get();
  if (line && line->Stars() >= 3 && state == 0) {
    // Stored before the delay, so leaving the menu during the wait does not bring the panel up
    // again.
    s.setInt(checkKey, 1);
    startRoutine(ShowPanel(), "ShowPanel");
    return;
  }
  if (state == 1 && rateAppMenuName) rateAppMenuName->setEnabled(true);
}

platform::Routine RateAppLogic::ShowPanel() {
  co_await platform::waitSeconds(1.5);
  if (RatePanel* panel = ratePanel.get()) panel->Open();
}

void RateAppLogic::Rated() {
  engine().settings().setInt(checkKey, 2);
}
