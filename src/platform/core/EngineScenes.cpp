// The engine's scene calls, kept by its SceneManager, and the scope of the running code's scene.

#include "platform/core/Engine.h"

namespace platform {

Scene& Engine::createScene(std::string name) {
  return sceneManager_.create(std::move(name));
}

bool Engine::setActiveScene(Scene& scene) {
  return sceneManager_.setActive(scene);
}

// May return null; createObject and instantiateAt then create a scene themselves.
Scene* Engine::sceneForNewObjects() const {
  return sceneManager_.forNewObjects();
}

// Makes the component's scene the code scene while the scope exists. The previous value is read
// before it is replaced, so scopes can nest.
Engine::CodeScope::CodeScope(const Component& component)
    : engine_(component.engine()), previous_(engine_.sceneManager_.codeScene()) {
  // An unattached component has no object to ask, so the code scene is cleared instead of keeping
  // the outer one.
  engine_.sceneManager_.setCodeScene(component.attached() ? component.object().scene() : nullptr);
}

// Runs on early returns and exceptions too, so the outer scope's scene comes back however the
// component's code ends.
Engine::CodeScope::~CodeScope() {
  engine_.sceneManager_.setCodeScene(previous_);
}

Scene* Engine::sceneByName(std::string_view name) const {
  return sceneManager_.byName(name);
}

void Engine::openFirstScene() {
  sceneManager_.openFirst();
}

void Engine::openScene(const std::string& name) {
  sceneManager_.open(name);
}

void Engine::loadScene(const std::string& name) {
  sceneManager_.load(name);
}

std::shared_ptr<SceneOperation> Engine::loadSceneAsync(const std::string& name,
                                                       bool allowActivation) {
  return sceneManager_.loadAsync(name, allowActivation);
}

std::shared_ptr<SceneOperation> Engine::unloadSceneAsync(Scene& scene) {
  return sceneManager_.unloadAsync(scene);
}

void Engine::makePersistent(SceneObject& object) {
  sceneManager_.makePersistent(object);
}

}  // namespace platform
