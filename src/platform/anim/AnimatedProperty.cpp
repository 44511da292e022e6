/*
 * Keeps a process-wide table from property names to setters, filled by registrations and searched
 * linearly by name. Scalar entries collect setters under one name, while a group adds one entry
 * per component, each pointing at the same group record. Entries are not removed, so pointers
 * handed out stay good.
 */
#include "platform/anim/AnimatedProperty.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

// Built on first use, so static initialisers in other .cpp files can register whatever order those
// files initialise in.
AnimatedProperties& AnimatedProperties::instance() {
  static AnimatedProperties registry;
  return registry;
}

AnimatedProperty* AnimatedProperties::findMutable(std::string_view name) {
  for (AnimatedProperty& property : properties_) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

const AnimatedProperty* AnimatedProperties::find(std::string_view name) const {
  for (const AnimatedProperty& property : properties_) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

void AnimatedProperties::add(std::string_view name, AnimatedSetter setter) {
  if (!setter) throw std::logic_error("animated property '" + std::string(name) + "': no setter");
  AnimatedProperty* property = findMutable(name);
  if (!property) {
    property = &properties_.emplace_back();
    property->name = name;
  }
  // A new entry has no group and passes; a name held by a group is refused, because the player
  // never runs scalar setters for grouped properties.
  if (property->group) {
    throw std::logic_error("animated property '" + std::string(name) +
                           "' belongs to a group and takes no scalar setter");
  }
  property->setters.push_back(std::move(setter));
}

void AnimatedProperties::addGroup(std::string_view prefix,
                                  const std::vector<std::string>& componentNames,
                                  AnimatedGroupGetter get, AnimatedGroupSetter set) {
  const std::string base(prefix);
  if (componentNames.empty() || componentNames.size() > 4 || !get || !set) {
    throw std::logic_error("animated group '" + base + "': needs 1 to 4 components, get and set");
  }
  // Names are checked before anything is stored, so a clash throws with the registry unchanged.
  for (const std::string& component : componentNames) {
    if (find(base + "." + component)) {
      throw std::logic_error("animated property '" + base + "." + component +
                             "' is already registered");
    }
  }
  AnimatedGroup& group = groups_.emplace_back();
  group.prefix = base;
  group.componentCount = static_cast<int>(componentNames.size());
  group.get = std::move(get);
  group.set = std::move(set);
  for (std::size_t i = 0; i < componentNames.size(); ++i) {
    AnimatedProperty& property = properties_.emplace_back();
    property.name = base + "." + componentNames[i];
    // The group's address survives later growth of the deque. The component index picks the slot
    // in the vec4: with components x, y, z, "y" is 1.
    property.group = &group;
    property.component = static_cast<int>(i);
  }
}

std::vector<std::string> AnimatedProperties::names() const {
  std::vector<std::string> out;
  out.reserve(properties_.size());
  for (const AnimatedProperty& property : properties_) out.push_back(property.name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform
