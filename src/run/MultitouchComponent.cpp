#include "run/MultitouchComponent.h"

#include "platform/core/Camera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace {
const platform::Registration<MultitouchComponent> registration("MultitouchComponent", [](auto& t) {
  t.field("ShotInputLayer", &MultitouchComponent::ShotInputLayer);
  t.state("SaveTouch", &MultitouchComponent::SaveTouch);
  t.state("AccessToTouch", &MultitouchComponent::AccessToTouch);
  t.state("ShotDistance", &MultitouchComponent::ShotDistance);
});
}  // namespace

void MultitouchComponent::onCreate() {
  if (auto* camera = object().getComponent<platform::Camera>())
    ShotDistance = 0.9f * camera->farClipPlane;
}
