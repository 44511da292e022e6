#pragma once
// The registry of component types: each type declares once, in its own source file, its public
// fields and the operations content may bind or start by name:
//
//   namespace {
//   const platform::Registration<BaseSystem> registration("BaseSystem", [](auto& t) {
//     t.field("keyDistance", &BaseSystem::keyDistance);
//     t.state("time_up", &BaseSystem::time_up);          // readable (reports), not set by content
//     t.operation("AddPyramide", &BaseSystem::AddPyramide);
//     t.operation("EnergyDel_obj", &BaseSystem::EnergyDel_obj);  // a routine: Routine f(int)
//   });
//   }

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Routine.h"
#include "platform/core/Variant.h"

namespace platform {

struct FieldInfo {
  std::string name;
  std::string kind;
  bool settable = true;  // false: run state, readable only
  std::function<void(Component&, const Json&, LoadContext&)> read;
  std::function<Json(const Component&)> write;
  std::function<void(Component& dst, const Component& src, const RefRemap&)> copy;
};

struct OperationInfo {
  std::string name;
  std::function<void(Component&, const Variant&)> call;        // plain operations
  std::function<Routine(Component&, const Variant&)> routine;  // routine operations
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // A rule loaded content must keep (run once the file is built, references resolved): a message
  // naming the field, or empty when the component is fine.
  std::function<std::string(const Component&)> check;

  const FieldInfo* field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& instance();

  void add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(const Component& component) const;
  const TypeInfo* find(std::type_index type) const;
  std::vector<const TypeInfo*> all() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Converts an operation's argument from content to the parameter type.
template <class A>
A variantTo(const Variant& v) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
  } else if constexpr (std::is_same_v<D, float>) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0.f;
  } else if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    return false;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return std::string();
  } else {
    static_assert(sizeof(D) == 0, "operation arguments are int, float, bool or string");
  }
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Content may not add this type (the engine adds it itself, like every object's transform).
  TypeBuilder& notCreatable() {
    info_.create = nullptr;
    return *this;
  }

  // A rule loaded content must keep: `rule` returns a message naming the field ("field
  // 'Convertation': must be above 0"), or an empty string. A file that breaks it is bad content.
  TypeBuilder& check(std::function<std::string(const T&)> rule) {
    info_.check = [rule = std::move(rule)](const Component& c) {
      return rule(static_cast<const T&>(c));
    };
    return *this;
  }

  // A public field set by content, copied with the object.
  template <class F, class C>
  TypeBuilder& field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldTraits<F>::kind;
    f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
      FieldTraits<F>::read(j, static_cast<T&>(c).*member, ctx);
    };
    f.write = [member](const Component& c) {
      return FieldTraits<F>::write(static_cast<const T&>(c).*member);
    };
    f.copy = [member](Component& dst, const Component& src, const RefRemap& remap) {
      F& d = static_cast<T&>(dst).*member;
      d = static_cast<const T&>(src).*member;
      if constexpr (HasRemap<F>) FieldTraits<F>::remap(d, remap);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field behind a getter and a setter (engine components that must react to changes).
  template <class F>
  TypeBuilder& property(std::string name, F (T::*getter)() const, void (T::*setter)(F)) {
    return addProperty<std::decay_t<F>>(
        std::move(name), [getter](const T& t) { return (t.*getter)(); },
        [setter](T& t, const std::decay_t<F>& v) { (t.*setter)(v); });
  }
  template <class F>
  TypeBuilder& property(std::string name, F (T::*getter)() const, void (T::*setter)(const F&)) {
    return addProperty<std::decay_t<F>>(
        std::move(name), [getter](const T& t) { return (t.*getter)(); },
        [setter](T& t, const std::decay_t<F>& v) { (t.*setter)(v); });
  }

  // Run state: readable by name (reports, --watch), never set by content, not copied.
  template <class F, class C>
  TypeBuilder& state(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldTraits<F>::kind;
    f.settable = false;
    f.write = [member](const Component& c) {
      return FieldTraits<F>::write(static_cast<const T&>(c).*member);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
  TypeBuilder& operation(std::string name, void (C::*fn)()) {
    OperationInfo op;
    op.name = std::move(name);
    op.call = [fn](Component& c, const Variant&) { (static_cast<T&>(c).*fn)(); };
    info_.operations.push_back(std::move(op));
    return *this;
  }
  template <class C, class A>
  TypeBuilder& operation(std::string name, void (C::*fn)(A)) {
    OperationInfo op;
    op.name = std::move(name);
    op.call = [fn](Component& c, const Variant& v) { (static_cast<T&>(c).*fn)(variantTo<A>(v)); };
    info_.operations.push_back(std::move(op));
    return *this;
  }
  template <class C>
  TypeBuilder& operation(std::string name, Routine (C::*fn)()) {
    OperationInfo op;
    op.name = std::move(name);
    op.routine = [fn](Component& c, const Variant&) { return (static_cast<T&>(c).*fn)(); };
    info_.operations.push_back(std::move(op));
    return *this;
  }
  template <class C, class A>
  TypeBuilder& operation(std::string name, Routine (C::*fn)(A)) {
    OperationInfo op;
    op.name = std::move(name);
    op.routine = [fn](Component& c, const Variant& v) {
      return (static_cast<T&>(c).*fn)(variantTo<A>(v));
    };
    info_.operations.push_back(std::move(op));
    return *this;
  }

 private:
  template <class V, class Get, class Set>
  TypeBuilder& addProperty(std::string name, Get get, Set set) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldTraits<V>::kind;
    f.read = [set](Component& c, const Json& j, LoadContext& ctx) {
      // References resolve after every object exists and are written into the value read
      // here, so it lives until then and the setter runs again once they are resolved.
      auto v = std::make_shared<V>();
      FieldTraits<V>::read(j, *v, ctx);
      set(static_cast<T&>(c), *v);
      if constexpr (HasRemap<V>) {
        Component* target = &c;
        ctx.defer([target, v, set] { set(static_cast<T&>(*target), *v); });
      }
    };
    f.write = [get](const Component& c) {
      return FieldTraits<V>::write(get(static_cast<const T&>(c)));
    };
    f.copy = [get, set](Component& dst, const Component& src, const RefRemap& remap) {
      V v = get(static_cast<const T&>(src));
      if constexpr (HasRemap<V>) FieldTraits<V>::remap(v, remap);
      set(static_cast<T&>(dst), v);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeInfo& info_;
};

template <class T>
class Registration {
 public:
  Registration(std::string name, const std::function<void(TypeBuilder<T>&)>& describe) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = std::type_index(typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info->create = [] { return std::make_unique<T>(); };
    }
    TypeBuilder<T> builder(*info);
    if (describe) describe(builder);
    ComponentRegistry::instance().add(std::move(info));
  }
};

}  // namespace platform
