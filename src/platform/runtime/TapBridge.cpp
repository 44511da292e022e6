#include "platform/runtime/TapBridge.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void TapBridge::afterPhysics() {
  Input* input = engine_.module<Input>();
  PhysicsWorld* physics = engine_.module<PhysicsWorld>();
  if (!input || !physics) return;
  UiSystem* ui = engine_.module<UiSystem>();
  for (const Touch& t : input->newTouches()) {
    if (ui && ui->pointerOverCatchingGraphic(t.fingerId)) continue;
    physics->tapAt(t.position);
  }
}

}  // namespace platform
