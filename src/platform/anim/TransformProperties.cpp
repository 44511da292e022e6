// The animated properties of every object: local position, rotation (Euler angles in degrees) and
// scale of its transform, and its active flag. UI and render properties are registered by their
// own modules through the same registry.

#include "platform/anim/AnimatedProperty.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {

template <int Axis>
void setLocalPosition(SceneObject& object, float value) {
  glm::vec3 p = object.transform().localPosition();
  p[Axis] = value;
  object.transform().setLocalPosition(p);
}

template <int Axis>
void setLocalScale(SceneObject& object, float value) {
  glm::vec3 s = object.transform().localScale();
  s[Axis] = value;
  object.transform().setLocalScale(s);
}

// The flag is on from 0.5 up, so a fade between off (0) and on (1) switches half-way.
void setActive(SceneObject& object, float value) {
  const bool active = value >= 0.5f;
  if (object.activeSelf() != active) object.setActive(active);
}

struct Registrations {
  Registrations() {
    AnimatedProperties& registry = AnimatedProperties::instance();
    registry.add("localPosition.x", setLocalPosition<0>);
    registry.add("localPosition.y", setLocalPosition<1>);
    registry.add("localPosition.z", setLocalPosition<2>);
    registry.add("localScale.x", setLocalScale<0>);
    registry.add("localScale.y", setLocalScale<1>);
    registry.add("localScale.z", setLocalScale<2>);
    // A quaternion cannot be read back as the same Euler angles (0..360, and 180/180/180
    // ambiguities), so the three angles are written together from the clip's values.
    registry.addGroup(
        "localEulerAngles", {"x", "y", "z"},
        [](SceneObject& object) { return glm::vec4(object.transform().localEulerAngles(), 0.0f); },
        [](SceneObject& object, const glm::vec4& degrees) {
          object.transform().setLocalEulerAngles(glm::vec3(degrees));
        });
    registry.add("active", setActive);
  }
};

const Registrations registrations;

}  // namespace

}  // namespace platform
