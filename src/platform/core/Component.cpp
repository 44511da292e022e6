/*
 * Forwards a component's changes to the engine, reached through the owning object. transform() and
 * engine() need an attached component; the other methods also work on a detached one.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {

Transform& Component::transform() const {
  return object_->transform();
}
Engine& Component::engine() const {
  return object_->engine();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the engine is told, so isActiveAndEnabled() already gives the new answer there.
  enabled_ = enabled;
  if (object_) object_->engine().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && created_ && object_ && object_->activeInHierarchy() && object_->live();
}

void Component::destroy() {
  if (object_) object_->engine().requestDestroy(*this);
}

std::string Component::typeName() const {
  if (const TypeInfo* info = ComponentRegistry::instance().find(*this)) return info->name;
  return typeid(*this).name();
}

}  // namespace platform
