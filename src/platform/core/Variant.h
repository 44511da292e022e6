#pragma once
// The argument of an operation called by name (from content bindings, delayed calls, routines
// started by name).

#include <string>
#include <variant>

namespace platform {

using Variant = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace platform
