/*
 * Writes one warning that names the component type, its object and the empty field, so that
 * callers can skip the action and carry on.
 */
#include "run/MissingReference.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void missingReference(const platform::Component& component, std::string_view field) {
  component.engine().log().warning(component.typeName() + " on \"" + component.object().name() +
                                   "\": no " + std::string(field) + ", skipped");
}
