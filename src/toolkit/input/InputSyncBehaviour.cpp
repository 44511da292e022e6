/*
 * Hands the engine's input to the shared touch sample on each dispatcher update; without an input
 * module the previous sample stays in place.
 */
#include "toolkit/input/InputSyncBehaviour.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "toolkit/dispatch/SyncWithBehaviour.h"
#include "toolkit/input/InputHS.h"

namespace HomeTools::Input {

void InputSyncBehaviour::Update() {
  if (const platform::Input* input = engine_.module<platform::Input>()) InputHS::Update(*input);
}

void InputSyncBehaviour::Dispose() {
  HTools::SyncWithBehaviour::Instance(engine_).RemoveObserver(this);
}

}  // namespace HomeTools::Input
