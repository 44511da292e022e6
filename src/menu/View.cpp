#include "menu/View.h"

#include "course/SceneExit.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace {
const platform::Registration<View> registration("View", [](auto& t) {
  t.field("view", &View::view);
  t.field("NameOfNextScene", &View::NameOfNextScene);
});
}  // namespace

void View::onStart() {
  startRoutine(Splash(), "Splash");
}

platform::Routine View::Splash() {
  co_await platform::waitSeconds(3);
  // Without a picture there is nothing to fade: the next scene follows the wait.
  while (platform::UiImage* picture = view.get()) {
    if (picture->alpha() <= 0) break;
    picture->setAlpha(picture->alpha() - 0.05f);
    co_await platform::waitFixedStep();
  }
  leaveSceneFor(engine(), NameOfNextScene, "View on " + object().name());
}
