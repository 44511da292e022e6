/*
 * Routes a scene change through the cover's fade when there is one; both paths end in LoadLevel,
 * which holds the guard against repeats.
 */
#include "course/GameLoadLevel.h"

#include "course/GameBlackout.h"
#include "course/SceneExit.h"
#include "platform/core/ComponentRegistry.h"

namespace {
const platform::Registration<GameLoadLevel> registration("GameLoadLevel", [](auto& t) {
  t.field("sceneName", &GameLoadLevel::sceneName);
  t.operation("LoadScene", &GameLoadLevel::LoadScene);
  t.operation("LoadLevel", &GameLoadLevel::LoadLevel);
});
}  // namespace

void GameLoadLevel::LoadScene() {
  GameBlackout* cover = GameBlackout::Instance.get();
  if (!cover) {
    LoadLevel();
    return;
  }
  // The callback holds a Ref, not a bare pointer: if this component is gone when the fade ends,
  // nothing is loaded.
  platform::Ref<GameLoadLevel> self(this);
  cover->StartVisible(1, [self] {
    if (GameLoadLevel* loader = self.get()) loader->LoadLevel();
  });
}

void GameLoadLevel::LoadLevel() {
  // Repeated presses may restart the fade, but only the first arrival here loads.
  if (loading_) return;
  loading_ = true;
  leaveSceneFor(engine(), sceneName, "GameLoadLevel on " + object().name());
}
