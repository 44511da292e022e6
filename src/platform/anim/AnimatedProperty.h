#pragma once
// The properties an animation clip can drive, each registered once by the module that owns it.
//
// A track of a clip names an object path and a property ("localPosition.x", "color.a"); the
// player calls that property's setter with the curve's value every frame. Register a property
// from your module's own .cpp, at static-initialisation time:
//
//   namespace {
//   const platform::AnimatedPropertyRegistration fillAmount(
//       "fillAmount", [](platform::SceneObject& object, float value) {
//         if (auto* image = object.getComponent<Image>()) image->setFillAmount(value);
//       });
//   }
//
// Several modules may register the same name ("color.a" for images, texts and sprites): every
// setter runs, and each does nothing on an object that lacks its component. A setter must not
// destroy objects; it may activate or deactivate them.
//
// A few properties cannot be written one component at a time because they are not stored that way
// (Euler angles of a rotation kept as a quaternion). Those are registered as a group: the player
// gathers the group's animated components of one object, fills the others with the values they
// had when the clip started, and calls the group's setter once per frame.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace platform {

class SceneObject;

using AnimatedSetter = std::function<void(SceneObject&, float)>;
using AnimatedGroupGetter = std::function<glm::vec4(SceneObject&)>;
using AnimatedGroupSetter = std::function<void(SceneObject&, const glm::vec4&)>;

// Up to four components written together ("localEulerAngles" with components x, y, z).
struct AnimatedGroup {
  std::string prefix;
  int componentCount = 0;
  AnimatedGroupGetter get;
  AnimatedGroupSetter set;
};

struct AnimatedProperty {
  std::string name;
  std::vector<AnimatedSetter> setters;   // scalar properties: every registered setter
  const AnimatedGroup* group = nullptr;  // group properties: the group and this component's index
  int component = 0;
};

// The registry of animated properties (a named singleton; registration happens before main).
class AnimatedProperties {
 public:
  static AnimatedProperties& instance();

  // Registers a scalar property, or adds another setter to one of that name.
  void add(std::string_view name, AnimatedSetter setter);
  // Registers prefix + "." + each of componentNames (e.g. "localEulerAngles", {"x", "y", "z"}).
  // Throws std::logic_error if any of these names is taken.
  void addGroup(std::string_view prefix, const std::vector<std::string>& componentNames,
                AnimatedGroupGetter get, AnimatedGroupSetter set);

  // The property of that name, or nullptr. Pointers stay valid for the program's life.
  const AnimatedProperty* find(std::string_view name) const;
  // Every registered name, sorted (for error messages and documentation).
  std::vector<std::string> names() const;

 private:
  AnimatedProperty* findMutable(std::string_view name);

  std::deque<AnimatedProperty> properties_;  // a deque keeps addresses stable as it grows
  std::deque<AnimatedGroup> groups_;
};

// Registers a scalar property from a static initialiser (see the example above).
struct AnimatedPropertyRegistration {
  AnimatedPropertyRegistration(std::string_view name, AnimatedSetter setter) {
    AnimatedProperties::instance().add(name, std::move(setter));
  }
};

}  // namespace platform
