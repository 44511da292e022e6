/*
 * Works as a one-shot switch: an update that finds active set clears it and asks the renderer for
 * one screenshot, so each setting gives a single request.
 */
#include "toolkit/other/CaptureScreen.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Renderer.h"

namespace HomeTools::Other {

namespace {
const platform::Registration<CaptureScreen> registration("CaptureScreen", [](auto& t) {
  t.field("screenName", &CaptureScreen::screenName);
  t.field("quality", &CaptureScreen::quality);
  t.field("active", &CaptureScreen::active);
});
}

void CaptureScreen::onUpdate() {
  if (!active) return;
  active = false;
  platform::Renderer::of(engine()).requestScreenshot(screenName);
}

}  // namespace HomeTools::Other
