// The engine's cameras: registration and the main camera.

#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Camera.h"

namespace platform {

void Engine::registerCamera(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
    cameras_.push_back(&camera);
}
void Engine::unregisterCamera(Camera& camera) {
  std::erase(cameras_, &camera);
}

Camera* Engine::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    if (!c->isActiveAndEnabled()) continue;
    // Strictly greater, so among equal depths the camera registered first wins: depths 0, 5, 5
    // pick the second. The result is null when no camera is active and enabled.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

}  // namespace platform
