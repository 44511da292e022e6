/*
 * Runs a component's coroutines and calls its registered operations by name. Names are looked up
 * in the ComponentRegistry by the object's dynamic type, while the routines go to the engine's
 * scheduler, which also stops and queries them. Routine operations and delayed calls both end in
 * startRoutine(Routine, name), so both are refused on an inactive object.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform {

// An override must not call this base version: the bit would mark its own hook as empty.
void Behaviour::onFixedUpdate() {
  quietHooks_ |= kQuietFixedUpdate;
}

void Behaviour::onUpdate() {
  quietHooks_ |= kQuietUpdate;
}

void Behaviour::onLateUpdate() {
  quietHooks_ |= kQuietLateUpdate;
}

Behaviour::~Behaviour() {
  // Normally already stopped by the engine; this covers components dropped without it.
  if (liveRoutines_ > 0 && attached()) engine().routines().stopAll(*this);
}

RoutineHandle Behaviour::startRoutine(Routine routine, std::string name) {
  // Deactivation stops routines, so one started on an inactive object would outlive that rule.
  if (!object().activeInHierarchy()) {
    engine().log().warning("Routine '" + name + "' not started: '" + object().name() +
                           "' is inactive");
    return {};
  }
  return engine().routines().start(*this, std::move(routine), std::move(name));
}

RoutineHandle Behaviour::startRoutine(std::string_view name, const Variant& arg) {
  const TypeInfo* info = ComponentRegistry::instance().find(*this);
  const OperationInfo* op = info ? info->operation(name) : nullptr;
  // A plain operation is refused here too; callOperation accepts both kinds.
  if (!op || !op->routine) {
    engine().log().error("No routine '" + std::string(name) + "' on " + typeName());
    return {};
  }
  return startRoutine(op->routine(*this, arg), std::string(name));
}

void Behaviour::stopRoutine(RoutineHandle handle) {
  engine().routines().stop(handle);
}
void Behaviour::stopRoutine(std::string_view name) {
  engine().routines().stopNamed(*this, std::string(name));
}
void Behaviour::stopAllRoutines() {
  engine().routines().stopAll(*this);
}
bool Behaviour::isRunning(RoutineHandle handle) const {
  return engine().routines().running(handle);
}

bool Behaviour::callOperation(std::string_view name, const Variant& arg) {
  const TypeInfo* info = ComponentRegistry::instance().find(*this);
  const OperationInfo* op = info ? info->operation(name) : nullptr;
  if (!op) return false;
  if (op->routine) {
    startRoutine(op->routine(*this, arg), std::string(name));
  } else {
    op->call(*this, arg);
  }
  // True means the operation exists, even if its routine was refused because the object is
  // inactive.
  return true;
}

// The wait is itself a routine with a prefixed name: stopRoutine("Open") leaves a pending
// invoke("Open", 2) alone, stopRoutine("invoke:Open") ends it.
void Behaviour::invoke(std::string_view name, float seconds, const Variant& arg) {
  startRoutine(invokeLater(std::string(name), seconds, arg), "invoke:" + std::string(name));
}

// Takes name and arg by value: the coroutine outlives the caller's string_view and reference.
Routine Behaviour::invokeLater(std::string name, float seconds, Variant arg) {
  co_await waitSeconds(seconds);
  if (!callOperation(name, arg))
    engine().log().error("No operation '" + name + "' on " + typeName());
}

}  // namespace platform
