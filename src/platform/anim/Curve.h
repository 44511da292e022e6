#pragma once
// A keyframed curve: a value over time through keys joined by cubic Hermite segments. Used by
// animation clips (one curve per animated property) and by any component field that needs a
// shaped value over time.
//
// Between keys k0 and k1, with dt = t1 - t0 and s = (t - t0) / dt:
//   (2s^3 - 3s^2 + 1) v0 + (s^3 - 2s^2 + s) dt*out0 + (s^3 - s^2) dt*in1 + (-2s^3 + 3s^2) v1
// An infinite tangent on either side of a segment (out0 or in1) makes a step that holds v0 until
// t1. Before the first key and after the last one the curve follows its wrap modes. One key gives a
// constant, no key gives 0. Everything is 32-bit float, as on a phone.

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace platform {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key (value per second)
  float outTangent = 0.0f;  // slope leaving the key

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// What a curve does outside the span of its keys.
enum class CurveWrap {
  Clamp,     // hold the end value (the default)
  Loop,      // repeat the keyed span
  PingPong,  // repeat it forwards then backwards
};

class Curve {
 public:
  Curve() = default;
  // Keys in any order; they are sorted by time (stable, so equal times keep their order). Times and
  // values must be finite, tangents may be infinite (a step); throws std::invalid_argument.
  explicit Curve(std::vector<Keyframe> keys, CurveWrap preWrap = CurveWrap::Clamp,
                 CurveWrap postWrap = CurveWrap::Clamp);

  // A straight line from (t0, v0) to (t1, v1), clamped outside.
  static Curve linear(float t0, float v0, float t1, float v1);
  // A constant value.
  static Curve constant(float value);

  // The value at time t. Binary search of the segment: O(log keys).
  float evaluate(float t) const;

  // Adds a key, keeping the keys sorted; returns its index.
  std::size_t addKey(const Keyframe& key);
  void setKeys(std::vector<Keyframe> keys);
  std::span<const Keyframe> keys() const { return keys_; }
  std::size_t keyCount() const { return keys_.size(); }

  CurveWrap preWrap() const { return preWrap_; }
  CurveWrap postWrap() const { return postWrap_; }
  void setPreWrap(CurveWrap wrap) { preWrap_ = wrap; }
  void setPostWrap(CurveWrap wrap) { postWrap_ = wrap; }

  // The time of the last key (0 without keys).
  float length() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  friend bool operator==(const Curve&, const Curve&) = default;

 private:
  // Maps a time outside [first key, last key] back inside according to the wrap modes.
  float wrapTime(float t) const;
  float evaluateInside(float t) const;

  std::vector<Keyframe> keys_;
  CurveWrap preWrap_ = CurveWrap::Clamp;
  CurveWrap postWrap_ = CurveWrap::Clamp;
};

// Names used in content files ("clamp", "loop", "pingPong"); parse returns false when unknown.
const char* curveWrapName(CurveWrap wrap);
bool parseCurveWrap(std::string_view name, CurveWrap& out);

// Curves as component fields in content files, in the format of CurveJson.h:
//   {"keys": [[time, value, inTangent, outTangent], ...], "preWrap": "clamp", "postWrap": "loop"}
template <>
struct FieldTraits<Curve> {
  static constexpr const char* kind = "curve";
  static void read(const Json& json, Curve& out, LoadContext& ctx);
  static Json write(const Curve& curve);
};

}  // namespace platform
