#pragma once
// How each kind of public field is read from and written to content JSON, and remapped when an
// object is copied. Modules add kinds by specialising FieldTraits<T> in their own headers:
//
//   template <> struct FieldTraits<Curve> {
//     static constexpr const char* kind = "curve";
//     static void read(const nlohmann::json& j, Curve& out, LoadContext& ctx);  // ctx.fail(...)
//     static nlohmann::json write(const Curve& value);
//   };
//
// An optional `static void remap(T&, const RefRemap&)` fixes references after a copy.

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/LoadContext.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {

using Json = nlohmann::json;
// Maps an object or component of a copied tree to its copy (nullptr: outside the tree).
using RefRemap = std::function<Object*(const Object*)>;

template <class T, class Enable = void>
struct FieldTraits;  // no default: an unsupported field type fails to compile

template <class T>
concept HasRemap = requires(T& v, const RefRemap& r) {
  FieldTraits<T>::remap(v, r);
};

std::string jsonTypeName(const Json& j);
// A JSON number as a float; fails (through ctx) when it does not fit one.
float finiteFloat(const Json& number, LoadContext& ctx);

template <>
struct FieldTraits<bool> {
  static constexpr const char* kind = "bool";
  static void read(const Json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.fail("expected true or false, got " + jsonTypeName(j));
    out = j.get<bool>();
  }
  static Json write(bool v) { return v; }
};

template <>
struct FieldTraits<int> {
  static constexpr const char* kind = "int";
  static void read(const Json& j, int& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
      const auto v = j.get<long long>();
      if (v < INT32_MIN || v > INT32_MAX) ctx.fail("integer out of the 32-bit range");
      out = static_cast<int>(v);
      return;
    }
    if (j.is_number_float()) {
      const double d = j.get<double>();
      if (std::floor(d) == d && std::fabs(d) < 2147483648.0) {
        out = static_cast<int>(d);
        return;
      }
    }
    ctx.fail("expected an integer, got " + jsonTypeName(j));
  }
  static Json write(int v) { return v; }
};

template <>
struct FieldTraits<float> {
  static constexpr const char* kind = "float";
  static void read(const Json& j, float& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number, got " + jsonTypeName(j));
    out = finiteFloat(j, ctx);
  }
  static Json write(float v) { return v; }
};

template <>
struct FieldTraits<std::string> {
  static constexpr const char* kind = "string";
  static void read(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a string, got " + jsonTypeName(j));
    out = j.get<std::string>();
  }
  static Json write(const std::string& v) { return v; }
};

void readFloats(const Json& j, float* out, int n, LoadContext& ctx);

template <>
struct FieldTraits<glm::vec2> {
  static constexpr const char* kind = "vec2";
  static void read(const Json& j, glm::vec2& out, LoadContext& ctx) {
    readFloats(j, &out.x, 2, ctx);
  }
  static Json write(const glm::vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<glm::vec3> {
  static constexpr const char* kind = "vec3";
  static void read(const Json& j, glm::vec3& out, LoadContext& ctx) {
    readFloats(j, &out.x, 3, ctx);
  }
  static Json write(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<glm::vec4> {
  static constexpr const char* kind = "vec4";
  static void read(const Json& j, glm::vec4& out, LoadContext& ctx) {
    readFloats(j, &out.x, 4, ctx);
  }
  static Json write(const glm::vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static constexpr const char* kind = "color";
  static void read(const Json& j, Color& out, LoadContext& ctx);
  static Json write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// Layer masks: a bit field as an integer, or a list of layer numbers.
template <>
struct FieldTraits<LayerMask> {
  static constexpr const char* kind = "layermask";
  static void read(const Json& j, LayerMask& out, LoadContext& ctx);
  static Json write(const LayerMask& m) { return m.bits; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr const char* kind = "list";
  static void read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected a list, got " + jsonTypeName(j));
    out.clear();
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.pushPath("[" + std::to_string(i) + "]");
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        FieldTraits<bool>::read(j[i], b, ctx);
        out[i] = b;
      } else {
        FieldTraits<T>::read(j[i], out[i], ctx);
      }
      ctx.popPath();
    }
  }
  static Json write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldTraits<T>::write(e));
    return a;
  }
  static void remap(std::vector<T>& v, const RefRemap& r) {
    if constexpr (HasRemap<T>) {
      for (auto& e : v) FieldTraits<T>::remap(e, r);
    }
  }
};

// References: the id of an object in the same file (null for none). A component reference takes
// the first component of that type on the object.
template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr const char* kind = "ref";
  static void read(const Json& j, Ref<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string())
      ctx.fail("expected an object id (a string) or null, got " + jsonTypeName(j));
    const std::string id = ctx.scopedId(j.get<std::string>());
    const std::string where = ctx.where();
    Ref<T>* target = &out;
    LoadContext* c = &ctx;
    ctx.defer([target, id, where, c] {
      SceneObject* o = c->objectById(id);
      if (!o) throw ContentError(where + ": no object with id '" + id + "'");
      if constexpr (std::is_same_v<T, SceneObject>) {
        *target = Ref<T>(o);
      } else {
        T* comp = o->getComponent<T>();
        if (!comp)
          throw ContentError(where + ": object '" + id + "' has no component of the required type");
        *target = Ref<T>(comp);
      }
    });
  }
  static Json write(const Ref<T>& r) {
    T* t = r.get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) {
      return t->name();
    } else {
      return t->object().name();
    }
  }
  static void remap(Ref<T>& r, const RefRemap& map) {
    if (T* t = r.get()) {
      if (Object* o = map(t)) r = Ref<T>(static_cast<T*>(o));
    }
  }
};

}  // namespace platform
