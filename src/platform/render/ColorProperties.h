#pragma once
// Registers "color.r", "color.g", "color.b" and "color.a" for animation clips on a component
// type with a public `Color color` member (sprites, lights, flares; UI graphics add their own).

#include "platform/anim/AnimatedProperty.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace platform {

template <class T>
struct ColorProperties {
  ColorProperties() {
    AnimatedProperties& registry = AnimatedProperties::instance();
    registry.add("color.r", [](SceneObject& o, float v) { set(o, &Color::r, v); });
    registry.add("color.g", [](SceneObject& o, float v) { set(o, &Color::g, v); });
    registry.add("color.b", [](SceneObject& o, float v) { set(o, &Color::b, v); });
    registry.add("color.a", [](SceneObject& o, float v) { set(o, &Color::a, v); });
  }

 private:
  static void set(SceneObject& o, float Color::*channel, float v) {
    if (T* t = o.getComponent<T>()) t->color.*channel = v;
  }
};

}  // namespace platform
