/*
 * Translates between enumerators and their names through a table supplied by the caller, so one
 * table serves both reading and writing.
 */
#pragma once
// Reading and writing enumerations in content files by name ("radial360", "middleCenter").

#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/FieldTraits.h"

namespace platform {

template <class E>
using EnumNames = std::span<const std::pair<E, const char*>>;

// The type_identity_t wrapper keeps the table out of template deduction: E comes from `out` alone,
// and a plain array then converts to the span. `out` is written only on an exact, case-sensitive
// match.
template <class E>
void readEnum(const Json& j, E& out, LoadContext& ctx, std::type_identity_t<EnumNames<E>> names) {
  std::string known;
  for (const auto& [value, name] : names) known += std::string(known.empty() ? "" : ", ") + name;
  if (!j.is_string()) ctx.fail("expected one of " + known + ", got " + jsonTypeName(j));
  const std::string text = j.get<std::string>();
  for (const auto& [value, name] : names) {
    if (text == name) {
      out = value;
      return;
    }
  }
  ctx.fail("'" + text + "' is not one of " + known);
}

template <class E>
Json writeEnum(E value, std::type_identity_t<EnumNames<E>> names) {
  for (const auto& [v, name] : names) {
    if (v == value) return name;
  }
  // A value missing from the table becomes null, which readEnum refuses because it is not a
  // string.
  return nullptr;
}

}  // namespace platform
