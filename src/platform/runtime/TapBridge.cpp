/*
 * Follows each free finger from landing to lift and sends its press, drags and release to the
 * object it landed on. pressed_ carries that object from frame to frame; a finger that hit nothing
 * has no entry, so its later phases are skipped.
 */
#include "platform/runtime/TapBridge.h"

#include <exception>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void TapBridge::tell(SceneObject& object, const char* what,
                     void (Behaviour::*hook)(const glm::vec2&), const glm::vec2& pixel) {
  // Exceptions are caught per behaviour, so one that fails is logged and the others still hear the
  // event.
  object.forEachBehaviour([&](Behaviour& b) {
    try {
      (b.*hook)(pixel);
    } catch (const std::exception& e) {
      engine_.log().error(b.typeName() + " on '" + object.name() + "' failed on a " + what + ": " +
                          e.what());
    }
  });
}

void TapBridge::afterPhysics() {
  Input* input = engine_.module<Input>();
  PhysicsWorld* physics = engine_.module<PhysicsWorld>();
  if (!input || !physics) return;
  for (const Touch& t : input->freeTouches()) {
    if (t.phase == TouchPhase::Began) {
      physics->tapAt(t.position);
      // Drops any entry left from an earlier touch with this id, in case the new one hits nothing.
      pressed_.erase(t.fingerId);
      if (Collider* target = physics->tapTarget(t.position)) {
        SceneObject& object = target->object();
        pressed_[t.fingerId] = &object;
        tell(object, "press", &Behaviour::onPressed, t.position);
      }
      continue;
    }
    auto it = pressed_.find(t.fingerId);
    if (it == pressed_.end()) continue;
    // Fetched before the erase below, which invalidates the iterator.
    SceneObject* object = it->second.get();
    const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (lifted) pressed_.erase(it);
    if (!object) {
      if (!lifted) pressed_.erase(t.fingerId);  // destroyed while held
      continue;
    }
    if (lifted) {
      tell(*object, "release", &Behaviour::onReleased, t.position);
    } else if (t.phase == TouchPhase::Moved) {
      tell(*object, "drag", &Behaviour::onDragged, t.position);
    }
  }
}

}  // namespace platform
