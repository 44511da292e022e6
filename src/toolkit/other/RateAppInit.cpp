/*
 * Creates the rating panel from its template and hands control to the panel's LocalStart, directly
 * or after a reachability check. The registration exposes the operations by name, so events can
 * call them.
 */
#include "toolkit/other/RateAppInit.h"

#include "names/Resources.h"
#include "names/SaveKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/services/Services.h"
#include "toolkit/other/RateAppPanel.h"
#include "toolkit/prefs/HPrefs.h"

namespace HomeTools::Source {

namespace {
const platform::Registration<RateAppInit> registration("RateAppInit", [](auto& t) {
  t.operation("ConnectionFilter", &RateAppInit::ConnectionFilter);
  t.operation("StartShowRateApp", &RateAppInit::StartShowRateApp);
  t.operation("StartToRedirect", &RateAppInit::StartToRedirect);
});
}  // namespace

void RateAppInit::ConnectionFilter() {
  auto* services = engine().module<platform::Services>();
  // Without a services module the network counts as unreachable and nothing opens.
  if (services && services->reachability().reachable()) StartShowRateApp();
}

void RateAppInit::StartShowRateApp() {
  // Written before the template is loaded, so the value is reset even when no panel appears.
  HPrefs::HPrefs::SetInt(std::string(names::key::Rated), 0);
  const std::string path(names::resource::RateAppPanel);
  platform::SceneObject* panel = engine().instantiate(path, &transform());
  if (!panel) return;  // the engine logged why
  // Zero scale hides the panel until its own StartShow, scheduled by LocalStart, sets the scale
  // back to 1.
  panel->transform().setLocalScale({0.0f, 0.0f, 0.0f});
  if (auto* rate = panel->getComponent<RateAppPanel>()) {
    rate->LocalStart();
  } else {
    engine().log().error(path + ": the template has no RateAppPanel");
  }
}

}  // namespace HomeTools::Source
