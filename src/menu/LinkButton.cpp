/*
 * Hands the link to the platform services' URL opener on a click, or logs a warning naming the
 * object and the link when the engine has no services module.
 */
#include "menu/LinkButton.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"

namespace {
const platform::Registration<LinkButton> registration("LinkButton", [](auto& t) {
  t.field("link", &LinkButton::link);
  t.operation("Click", &LinkButton::Click);
});
}

void LinkButton::Click() {
  if (auto* services = engine().module<platform::Services>()) {
    services->urlOpener().open(link);
  } else {
    engine().log().warning("LinkButton on '" + object().name() + "': no URL opener for " + link);
  }
}
