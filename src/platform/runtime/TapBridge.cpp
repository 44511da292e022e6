#include "platform/runtime/TapBridge.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void TapBridge::afterPhysics() {
  Input* input = engine_.module<Input>();
  PhysicsWorld* physics = engine_.module<PhysicsWorld>();
  if (!input || !physics) return;
  for (const Touch& t : input->freeTouches()) {
    if (t.phase == TouchPhase::Began) physics->tapAt(t.position);
  }
}

}  // namespace platform
