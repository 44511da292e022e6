/*
 * Loads, runs and saves the component calls bound to a UI event. Reading checks each call's shape,
 * type and operation at once, but defers the check that the target carries the component until
 * references are resolved. invoke() looks everything up again by name, because targets and
 * components may have gone since loading. Arguments travel as a Variant, converted from and to
 * JSON by the two variant functions.
 */
#include "platform/ui/UiEvent.h"

#include <set>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {

constexpr const char* kObjectType = "SceneObject";

// Compares the exact dynamic type, so a component of a class derived from the registered type does
// not match. The first match in component order wins, and null means there is none.
Component* componentOfType(const SceneObject& object, const TypeInfo& info) {
  for (const auto& c : object.components()) {
    const Component& component = *c;
    if (std::type_index(typeid(component)) == info.type) return c.get();
  }
  return nullptr;
}

Variant variantFromJson(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>();
  // Integers are tested before is_number(), which is true for them too: 3 becomes an int and 3.5 a
  // float.
  if (j.is_number_integer()) {
    // Read wide first, so that 3000000000 is refused instead of being changed by the narrowing
    // cast.
    const long long v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) ctx.fail("integer out of the 32-bit range");
    return static_cast<int>(v);
  }
  if (j.is_number()) return finiteFloat(j, ctx);
  if (j.is_string()) return j.get<std::string>();
  ctx.fail("an argument is a bool, a number or a string, got " + jsonTypeName(j));
}

}  // namespace

Json variantToJson(const Variant& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return nullptr;
}

// One call that cannot run does not stop the rest: it is logged and the loop goes on.
void UiEvent::invoke(Engine& engine, std::string_view owner) const {
  // Copied: a call may change the control that owns this event.
  const std::vector<UiEventCall> now = calls;
  for (const UiEventCall& call : now) {
    SceneObject* target = call.target.get();
    const std::string what = std::string(owner) + ": " + call.component + "." + call.operation;
    if (!target) {
      engine.log().warning(what + ": the target object is gone");
      continue;
    }
    // This name stands for the object itself, so it is handled before the registry lookup and
    // needs no component.
    if (call.component == kObjectType) {
      if (call.operation == "SetActive") target->setActive(variantTo<bool>(call.arg));
      continue;
    }
    const TypeInfo* info = ComponentRegistry::instance().find(call.component);
    const OperationInfo* op = info ? info->operation(call.operation) : nullptr;
    Component* component = info ? componentOfType(*target, *info) : nullptr;
    if (!op || !component) {
      engine.log().warning(what + ": '" + target->name() + "' has no such component");
      continue;
    }
    // An operation without a direct function is passed by name to the Behaviour, which needs the
    // component to be one.
    if (op->call) {
      op->call(*component, call.arg);
    } else if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
      behaviour->callOperation(call.operation, call.arg);  // starts the routine
    }
  }
}

void FieldTraits<UiEvent>::read(const Json& j, UiEvent& out, LoadContext& ctx) {
  static const std::set<std::string> kKeys = {"target", "component", "operation", "arg", "comment"};
  if (!j.is_array()) ctx.fail("expected a list of calls, got " + jsonTypeName(j));
  out.calls.clear();
  // Sized once before the loop: the deferred checks below keep pointers into these elements, and
  // growing the list step by step could move them. The list must not be resized before those
  // checks have run.
  out.calls.resize(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& c = j[i];
    UiEventCall& call = out.calls[i];
    // Errors then name the call by its index, as in "[1].target" for the second call's target.
    ctx.pushPath("[" + std::to_string(i) + "]");
    if (!c.is_object()) ctx.fail("a call is an object {target, component, operation, arg}");
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (!kKeys.count(it.key()))
        ctx.fail("unknown key '" + it.key() + "' (a call has target, component, operation, arg)");
    }
    for (const char* key : {"target", "component", "operation"}) {
      if (!c.contains(key)) ctx.fail(std::string("a call needs \"") + key + "\"");
    }
    if (!c["component"].is_string() || !c["operation"].is_string())
      ctx.fail("\"component\" and \"operation\" are strings");
    call.component = c["component"].get<std::string>();
    call.operation = c["operation"].get<std::string>();
    if (c.contains("arg")) {
      ctx.pushPath(".arg");
      call.arg = variantFromJson(c["arg"], ctx);
      ctx.popPath();
    }

    // Stays null for a SceneObject call, which also skips the deferred component check.
    const TypeInfo* info = nullptr;
    if (call.component == kObjectType) {
      if (call.operation != "SetActive")
        ctx.fail("a SceneObject call can only be SetActive, not '" + call.operation + "'");
    } else {
      info = ComponentRegistry::instance().find(call.component);
      if (!info) ctx.fail("unknown component type '" + call.component + "'");
      // Dereferencing info relies on ctx.fail() above not returning.
      if (!info->operation(call.operation))
        ctx.fail("'" + call.component + "' has no operation '" + call.operation + "'");
    }

    ctx.pushPath(".target");
    if (c["target"].is_null()) ctx.fail("a call needs a target object");
    FieldTraits<Ref<SceneObject>>::read(c["target"], call.target, ctx);
    if (info) {
      // After the reference is resolved (deferred calls run in order): the target must carry it.
      const std::string where = ctx.where();
      const Ref<SceneObject>* target = &call.target;
      ctx.defer([target, info, where] {
        const SceneObject* o = target->get();
        // A target that is still null is passed over here; only an object lacking the component is
        // an error.
        if (o && !componentOfType(*o, *info))
          throw ContentError(where + ": object '" + o->name() + "' has no " + info->name);
      });
    }
    ctx.popPath();
    ctx.popPath();
  }
}

Json FieldTraits<UiEvent>::write(const UiEvent& event) {
  Json list = Json::array();
  for (const UiEventCall& call : event.calls) {
    Json c = {{"target", FieldTraits<Ref<SceneObject>>::write(call.target)},
              {"component", call.component},
              {"operation", call.operation}};
    // A call without an argument is written without the key, so it reads back as having none.
    if (!std::holds_alternative<std::monostate>(call.arg)) c["arg"] = variantToJson(call.arg);
    list.push_back(c);
  }
  return list;
}

// Only the targets refer to objects; component and operation are plain names and need no
// remapping.
void FieldTraits<UiEvent>::remap(UiEvent& event, const RefRemap& map) {
  for (UiEventCall& call : event.calls) FieldTraits<Ref<SceneObject>>::remap(call.target, map);
}

}  // namespace platform
