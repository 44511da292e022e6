/*
 * Runs the rating panel from hidden start to self-destruction. LocalStart schedules StartShow,
 * which starts the opening routine; a button, a key or MoveToPage starts the same routine in its
 * closing form, which destroys the object at its end. The routine moves an animation parameter up
 * to 1 and then lets DampingCalculate swing it around 1 until the swing has died down. _showed
 * links the routine to the key check.
 */
#include "toolkit/other/RateAppPanel.h"

#include <algorithm>

#include "names/SaveKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"
#include "toolkit/other/AppParameters.h"
#include "toolkit/other/MathH.h"
#include "toolkit/prefs/HPrefs.h"

namespace HomeTools::Source {

namespace {
const platform::Registration<RateAppPanel> registration("RateAppPanel", [](auto& t) {
  t.field("circle", &RateAppPanel::circle);
  t.operation("LocalStart", &RateAppPanel::LocalStart);
  t.operation("StartDeactive", &RateAppPanel::StartDeactive);
  t.operation("StartShow", &RateAppPanel::StartShow);
  t.operation("CloseShow", &RateAppPanel::CloseShow);
  t.operation("MoveToPage", &RateAppPanel::MoveToPage);
});
}  // namespace

void RateAppPanel::LocalStart() {
  // The references are taken first because StartDeactive, called just below, already needs the
  // alpha center.
  _thisRect = platform::Ref<platform::UiRect>(object().getComponent<platform::UiRect>());
  _thisAlphaCeter =
      platform::Ref<Design::AlphaCenter>(object().getComponent<Design::AlphaCenter>());
  StartDeactive();
  invoke("StartDeactive", engine().time().deltaTime());
  invoke("StartShow", 0.37f);
}

void RateAppPanel::StartDeactive() {
  if (Design::AlphaCenter* center = _thisAlphaCeter.get()) center->SetGlobalAlphaFixed(0.0f);
}

void RateAppPanel::StartShow() {
  transform().setLocalScale({1.0f, 1.0f, 1.0f});
  startRoutine(ActivatorOfEditWriter(true), "ActivatorOfEditWriter");
}

void RateAppPanel::CloseShow() {
  startRoutine(ActivatorOfEditWriter(false), "ActivatorOfEditWriter");
}

void RateAppPanel::MoveToPage() {
  // The panel closes whether or not the page could be opened.
  if (auto* services = engine().module<platform::Services>()) {
    services->urlOpener().open(
        engine().settings().getString(names::key::StorePageUrl, names::key::StorePageUrlDefault));
  }
  CloseShow();
  // This changes memory only; the value reaches the disk with the store's next save.
  HPrefs::HPrefs::SetInt(std::string(names::key::Rated), 1);
}

void RateAppPanel::CloseOnHardwareKeys() {
  const auto* input = engine().module<platform::Input>();
  // The closing routine clears _showed, so a key that stays held does not start another close on
  // each frame.
  if (!input || !_showed) return;
  using platform::Key;
  if (input->key(Key::Escape) || input->key(Key::Home) || input->key(Key::Menu)) CloseShow();
}

void RateAppPanel::onUpdate() {
  if (Other::AppParameters::Android()) CloseOnHardwareKeys();
}

void RateAppPanel::DampingCalculate(float& damping, float& t, int& direct) {
  // A turn takes a pass of its own (the parameter stands still while the swing reverses): with
  // the halvings 0.3 ... 0.009375 the whole bounce lasts 83 passes.
  if (direct >= 1) {
    // Each step is a fifth of the current swing, and the limit is tested before the step, so t can
    // end slightly past it: from 1.05 with damping 0.3 it climbs by 0.06 to about 1.35, then turns
    // with damping 0.15.
    if (t < 1.0f + damping) {
      t += damping / 5.0f;
      return;
    }
    damping *= 0.5f;
    direct = -1;
  } else {
    if (t > 1.0f - damping) {
      t -= damping / 5.0f;
      return;
    }
    damping *= 0.5f;
    direct = 1;
  }
}

platform::Routine RateAppPanel::ActivatorOfEditWriter(bool stateGrow) {
  _showed = stateGrow;
  bool onDamping = false;
  float damping = 0.3f;
  int direct = 0;
  float x = 0.0f;
  platform::UiRect* marker = circle.get();
  // Read before the marker is moved below, and afresh in each run, so a close starts from the
  // height at which the opening left the marker.
  const float startHeight = marker ? marker->anchoredPosition.y : 0.0f;
  const float endHeight = startHeight + 10.0f;
  if (Design::AlphaCenter* center = _thisAlphaCeter.get())
    center->SetSmoothAlpha(stateGrow ? 1.0f : 0.0f, 0.1f);
  if (marker) marker->anchoredPosition = {0.0f, 100.0f};
  // Steps of 0.15 pass 1 without landing on it (0.9, then 1.05), so the swing gets its turn; five
  // halvings then bring damping to 0.009375, which ends the loop.
  while (x != 1.0f && damping > 0.01f) {
    // Fetched again on each pass, since the marker may have gone during the wait.
    if (platform::UiRect* m = circle.get()) {
      // SmoothT falls again above 1, so an overshoot on either side shows as a dip below
      // endHeight: 1.35 gives 0.755, which is 7.55 of the 10 units.
      const float eased = std::clamp(Other::MathH::SmoothT(x), 0.0f, 1.0f);
      m->anchoredPosition.y = startHeight + (endHeight - startHeight) * eased;
    }
    if (onDamping) {
      DampingCalculate(damping, x, direct);
    } else if (x >= 1.0f) {
      onDamping = true;
      direct = 1;
    } else {
      x += 0.15f;
    }
    co_await platform::waitFixedStep();
  }
  if (!stateGrow) object().destroy();
}

}  // namespace HomeTools::Source
