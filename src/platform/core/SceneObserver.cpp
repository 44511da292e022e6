/*
 * Constructor and destructor pair the engine's add and remove calls, so the engine must outlive
 * the observer.
 */
#include "platform/core/SceneObserver.h"

#include "platform/core/Engine.h"

namespace platform {

SceneObserver::SceneObserver(Engine& engine) : engine_(engine) {
  engine_.addSceneObserver(*this);
}

SceneObserver::~SceneObserver() {
  engine_.removeSceneObserver(*this);
}

}  // namespace platform
