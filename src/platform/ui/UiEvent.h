#pragma once
// A UI control's event bound in content to operations of components: a list of calls, each naming
// a target object, a component type on it, one of that type's registered operations and an
// optional argument. In a content file:
//
//   "onClick": [{"target": "gameUi", "component": "GameUI", "operation": "Pause"},
//               {"target": "panel", "component": "SceneObject", "operation": "SetActive",
//                "arg": false}]
//
// The type and operation are checked when the file loads; the target must carry the component
// once every object of the file exists. "SceneObject" with "SetActive" (a bool) switches the
// target object itself on or off.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"
#include "platform/core/Variant.h"

namespace platform {

class Engine;
class SceneObject;

struct UiEventCall {
  Ref<SceneObject> target;
  std::string component;  // registered type name, or "SceneObject"
  std::string operation;
  Variant arg;
};

struct UiEvent {
  std::vector<UiEventCall> calls;

  bool empty() const { return calls.empty(); }
  // Runs every call in order. A call whose target is gone, or no longer carries the component, is
  // skipped with a warning naming `owner` (the control, for the log).
  void invoke(Engine& engine, std::string_view owner) const;
};

Json variantToJson(const Variant& v);

template <>
struct FieldTraits<UiEvent> {
  static constexpr const char* kind = "event";
  static void read(const Json& j, UiEvent& out, LoadContext& ctx);
  static Json write(const UiEvent& event);
  static void remap(UiEvent& event, const RefRemap& map);
};

}  // namespace platform
