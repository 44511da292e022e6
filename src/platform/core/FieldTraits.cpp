/*
 * Checks JSON values from content and converts them to floats, colours and layer masks. Each
 * mismatch goes to ctx.fail, which throws a ContentError naming the position, so code after a
 * check can rely on it. Lists of numbers and colour lists both pass each element through
 * finiteFloat.
 */
#include "platform/core/FieldTraits.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

std::string jsonTypeName(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  // Tested before is_number, which is also true for integers.
  if (j.is_number_integer()) return "an integer";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "a list";
  return "an object";
}

// The caller must have checked that the value is a number. The range is tested before the cast:
// 1e39 fits a double but not a float, so it fails.
float finiteFloat(const Json& number, LoadContext& ctx) {
  const double d = number.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    ctx.fail("number out of range for a float");
  return static_cast<float>(d);
}

// out must have room for n floats. Elements before a bad one have already been written when this
// throws.
void readFloats(const Json& j, float* out, int n, LoadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != n)
    ctx.fail("expected a list of " + std::to_string(n) + " numbers, got " + jsonTypeName(j));
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) ctx.fail("expected a number at position " + std::to_string(i));
    out[i] = finiteFloat(j[i], ctx);
  }
}

void FieldTraits<Color>::read(const Json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) ctx.fail("expected a colour like \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    auto byte = [&](int i) {
      // For "#ff8000", byte(1) reads the two digits "80", which is 128, and gives 128 / 255, about
      // 0.5.
      return static_cast<float>(std::strtol(s.substr(1 + 2 * i, 2).c_str(), nullptr, 16)) / 255.f;
    };
    out = {byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    ctx.fail("expected a colour [r, g, b] or [r, g, b, a], got " + jsonTypeName(j));
  // Alpha stays 1 when the list has only three numbers.
  float v[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.fail("expected a number at position " + std::to_string(i));
    v[i] = finiteFloat(j[i], ctx);
  }
  out = {v[0], v[1], v[2], v[3]};
}

void FieldTraits<LayerMask>::read(const Json& j, LayerMask& out, LoadContext& ctx) {
  if (j.is_number_integer()) {
    // Keeps the low 32 bits, so -1 selects all layers.
    out.bits = static_cast<unsigned>(j.get<long long>() & 0xffffffffll);
    return;
  }
  if (!j.is_array()) ctx.fail("expected a layer mask (an integer or a list of layers)");
  out.bits = 0;
  for (const auto& e : j) {
    // Checked before the shift, which is undefined for 32 or more. The list [0, 3] gives bits 1 |
    // 8 = 9, and an empty list gives no layers.
    if (!e.is_number_integer() || e.get<long long>() < 0 || e.get<long long>() > 31)
      ctx.fail("layers are integers from 0 to 31");
    out.bits |= 1u << e.get<int>();
  }
}

}  // namespace platform
