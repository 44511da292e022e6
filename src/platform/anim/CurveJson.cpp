/*
 * Converts curves to and from JSON, checking the shape of the input before a Curve is built. The
 * field path grows on the way down, from the curve to its keys to a single number, so that an
 * error names the exact spot. The field adapter at the end wraps the same two conversions and
 * rewords their errors for the load context.
 */
#include "platform/anim/CurveJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/anim/AnimJson.h"

namespace platform {

namespace {

using nlohmann::json;

using anim_json::fail;
using anim_json::shown;

float readNumber(const json& value, const std::string& field) {
  if (!value.is_number()) fail(field, "expected a number, got " + shown(value));
  const double number = value.get<double>();
  // The range is checked in double before narrowing: 1e39 is a valid double but too large for a
  // float.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
    fail(field, "number out of range");
  return static_cast<float>(number);
}

float readTangent(const json& value, const std::string& field) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // JSON has no number for infinity, so infinite tangents travel as strings.
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text == "inf" || text == "+inf") return kInfinity;
    if (text == "-inf") return -kInfinity;
    fail(field, "expected a number, \"inf\" or \"-inf\", got " + shown(value));
  }
  return readNumber(value, field);
}

CurveWrap readWrap(const json& object, const char* name, const std::string& field) {
  CurveWrap wrap = CurveWrap::Clamp;
  const auto it = object.find(name);
  // A missing mode means clamp; one that is present but is not a known string is an error.
  if (it == object.end()) return wrap;
  if (!it->is_string() || !parseCurveWrap(it->get_ref<const std::string&>(), wrap)) {
    fail(field + "." + name, "expected \"clamp\", \"loop\" or \"pingPong\", got " + shown(*it));
  }
  return wrap;
}

json tangentToJson(float tangent) {
  if (std::isinf(tangent)) return tangent > 0.0f ? "inf" : "-inf";
  return tangent;
}

}  // namespace

Curve curveFromJson(const json& value, const std::string& field) {
  if (!value.is_object()) fail(field, "expected an object with \"keys\", got " + shown(value));
  // Unknown names are refused, so a misspelling such as "prewrap" gives an error instead of
  // quietly leaving the default.
  for (const auto& [name, unused] : value.items()) {
    if (name != "keys" && name != "preWrap" && name != "postWrap") {
      fail(field + "." + name, "unknown curve field (expected keys, preWrap, postWrap)");
    }
  }
  const std::string keysField = field + ".keys";
  const auto keysIt = value.find("keys");
  if (keysIt == value.end()) fail(keysField, "missing");
  if (!keysIt->is_array()) fail(keysField, "expected an array of keys, got " + shown(*keysIt));

  std::vector<Keyframe> keys;
  keys.reserve(keysIt->size());
  for (std::size_t i = 0; i < keysIt->size(); ++i) {
    const json& item = (*keysIt)[i];
    const std::string keyField = keysField + "[" + std::to_string(i) + "]";
    // Tangents come as a pair or not at all, so three numbers are refused. With two, both tangents
    // keep the Keyframe default of 0.
    if (!item.is_array() || (item.size() != 2 && item.size() != 4)) {
      fail(keyField,
           "expected [time, value] or [time, value, inTangent, outTangent], got " + shown(item));
    }
    Keyframe key;
    key.time = readNumber(item[0], keyField + "[0]");
    key.value = readNumber(item[1], keyField + "[1]");
    if (item.size() == 4) {
      key.inTangent = readTangent(item[2], keyField + "[2]");
      key.outTangent = readTangent(item[3], keyField + "[3]");
    }
    keys.push_back(key);
  }
  return Curve(std::move(keys), readWrap(value, "preWrap", field),
               readWrap(value, "postWrap", field));
}

json curveToJson(const Curve& curve) {
  json keys = json::array();
  for (const Keyframe& key : curve.keys()) {
    // All four entries are written even for flat tangents, so a key read from two numbers is
    // written back with two zero tangents.
    keys.push_back(
        {key.time, key.value, tangentToJson(key.inTangent), tangentToJson(key.outTangent)});
  }
  json out = {{"keys", std::move(keys)}};
  // Clamp is left out because readWrap gives clamp for a missing mode, so the curve still reads
  // back the same.
  if (curve.preWrap() != CurveWrap::Clamp) out["preWrap"] = curveWrapName(curve.preWrap());
  if (curve.postWrap() != CurveWrap::Clamp) out["postWrap"] = curveWrapName(curve.postWrap());
  return out;
}

void FieldTraits<Curve>::read(const Json& json, Curve& out, LoadContext& ctx) {
  try {
    // out is assigned after the whole curve has parsed, so a parse error leaves its old value.
    out = curveFromJson(json, "curve");
  } catch (const std::invalid_argument& e) {
    // The field itself is named by ctx; drop the generic "curve" prefix of the message.
    std::string what = e.what();
    // "curve.keys[2][1]: ..." becomes "keys[2][1]: ...", while an error about the curve as a whole
    // starts with "curve: " and keeps just its text.
    if (what.rfind("curve.", 0) == 0) {
      what = what.substr(6);
    } else if (what.rfind("curve: ", 0) == 0) {
      what = what.substr(7);
    }
    ctx.fail(what);
  }
}

Json FieldTraits<Curve>::write(const Curve& curve) {
  return curveToJson(curve);
}

}  // namespace platform
