#pragma once
// Curves in content files:
//   {"keys": [[time, value, inTangent, outTangent], ...], "preWrap": "clamp", "postWrap": "loop"}
// A key may also be [time, value] (flat tangents). A tangent may be "inf" or "-inf" (a step).
// Wrap modes are optional ("clamp", "loop", "pingPong"; clamp by default).

#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/Curve.h"

namespace platform {

// Reads a curve; throws std::invalid_argument whose message starts with the offending field, below
// `field` (the curve's own name in its file): "tracks[0].curve.keys[2][1]: expected a number".
Curve curveFromJson(const nlohmann::json& json, const std::string& field = "curve");
nlohmann::json curveToJson(const Curve& curve);

}  // namespace platform
