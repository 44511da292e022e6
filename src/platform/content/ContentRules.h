#pragma once
// Runs the content rules of every component type (TypeInfo::check) over a freshly loaded object
// tree, inactive objects included; the first broken rule is a ContentError naming the file, the
// object, the component and the field.

#include <string>

namespace platform {

class SceneObject;

void checkContentRules(const SceneObject& root, const std::string& file);

}  // namespace platform
