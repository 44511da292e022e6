/*
 * Walks an object tree, parents before children, and throws a ContentError for the first component
 * whose registered check returns a non-empty problem text.
 */
#include "platform/content/ContentRules.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/core/SceneObject.h"

namespace platform {

void checkContentRules(const SceneObject& root, const std::string& file) {
  const ComponentRegistry& registry = ComponentRegistry::instance();
  for (const auto& c : root.components()) {
    const TypeInfo* info = registry.find(*c);
    // Components with no registry entry, or with an entry lacking a check, have no rules and pass.
    if (!info || !info->check) continue;
    const std::string problem = info->check(*c);
    if (!problem.empty()) {
      throw ContentError(file + ": object '" + root.name() + "': component '" + info->name +
                         "': " + problem);
    }
  }
  for (const auto& child : root.children()) checkContentRules(*child, file);
}

}  // namespace platform
