/*
 * Stores the registered component types and finds them by name or by C++ type. types_ owns each
 * TypeInfo on the heap and both maps point into it, so the pointers handed out stay valid as more
 * types are added.
 */
#include "platform/core/ComponentRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
  for (const auto& o : operations) {
    if (o.name == n) return &o;
  }
  return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
  // Built on first use, so Registration objects in any source file can add to it during static
  // initialization.
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::add(std::unique_ptr<TypeInfo> info) {
  if (byName_.count(info->name)) {
    // Two types under one name would make content ambiguous: a programming error.
    std::fprintf(stderr, "fatal: component type '%s' registered twice\n", info->name.c_str());
    std::abort();
  }
  // Both maps are filled before the move below empties info.
  byName_[info->name] = info.get();
  byType_[info->type] = info.get();
  types_.push_back(std::move(info));
}

const TypeInfo* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::find(const Component& component) const {
  // typeid gives the dynamic type, so an unregistered subclass is not found under its base.
  return find(std::type_index(typeid(component)));
}

const TypeInfo* ComponentRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> ComponentRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

}  // namespace platform
