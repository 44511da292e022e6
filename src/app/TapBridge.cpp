/*
 * Passes each new touch on to the physics world as a tap at its position, unless the UI catches
 * that finger. Without a UI module, all new touches go through.
 */
#include "app/TapBridge.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"

namespace app {

void TapBridge::afterPhysics() {
  platform::Input* input = engine_.module<platform::Input>();
  platform::PhysicsWorld* physics = engine_.module<platform::PhysicsWorld>();
  if (!input || !physics) return;
  platform::UiSystem* ui = engine_.module<platform::UiSystem>();
  for (const platform::Touch& t : input->newTouches()) {
    if (ui && ui->pointerOverCatchingGraphic(t.fingerId)) continue;
    physics->tapAt(t.position);
  }
}

}  // namespace app
