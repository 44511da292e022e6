/*
 * Keeps keys sorted by time and works out the value between them. Both ways of putting keys in
 * check them first, and the binary search in evaluateInside relies on the sort order. Sampling
 * first brings the time inside the keyed span according to the wrap modes, then blends the two
 * keys around it.
 */
#include "platform/anim/Curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

void checkKey(const Keyframe& key) {
  if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
    throw std::invalid_argument("curve key time and value must be finite numbers");
  }
  if (std::isnan(key.inTangent) || std::isnan(key.outTangent)) {
    throw std::invalid_argument("curve key tangents must be numbers (infinite makes a step)");
  }
}

bool keyBefore(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys, CurveWrap preWrap, CurveWrap postWrap)
    : preWrap_(preWrap), postWrap_(postWrap) {
  setKeys(std::move(keys));
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time would divide by zero, so the slope falls back to flat.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::constant(float value) {
  return Curve({{0.0f, value, 0.0f, 0.0f}});
}

void Curve::setKeys(std::vector<Keyframe> keys) {
  // Checking comes before sorting because a NaN time would break the ordering, and before the
  // assignment so that a bad key leaves the old keys in place.
  for (const Keyframe& key : keys) checkKey(key);
  std::stable_sort(keys.begin(), keys.end(), keyBefore);
  keys_ = std::move(keys);
}

std::size_t Curve::addKey(const Keyframe& key) {
  checkKey(key);
  // After any keys of the same time, as a stable sort of the appended key would place it.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key, keyBefore);
  at = keys_.insert(at, key);
  return static_cast<std::size_t>(at - keys_.begin());
}

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  // Written as a negated range test so that NaN, which fails both comparisons, goes to wrapTime
  // too.
  if (!(t >= keys_.front().time && t <= keys_.back().time)) t = wrapTime(t);
  return evaluateInside(t);
}

float Curve::wrapTime(float t) const {
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  const float span = last - first;
  // A time that is not a number reads as the start; an infinite one as the matching end.
  if (std::isnan(t)) return first;
  const bool before = t < first;
  const CurveWrap mode = before ? preWrap_ : postWrap_;
  if (mode == CurveWrap::Clamp || span <= 0.0f || std::isinf(t)) return before ? first : last;

  const float period = mode == CurveWrap::Loop ? span : 2.0f * span;
  // With keys from 0 to 2, Loop at -0.5 gives fmod -0.5, raised by the period 2 to 1.5. PingPong
  // at 3 has period 4 and phase 3, folded back to 1.
  float phase = std::fmod(t - first, period);
  if (phase < 0.0f) phase += period;
  if (mode == CurveWrap::PingPong && phase > span) phase = period - phase;
  // Rounding can land a hair outside the span; the segment search needs it inside.
  return std::clamp(first + phase, first, last);
}

float Curve::evaluateInside(float t) const {
  // First key strictly after t; t >= first key, so it is never the first one.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                     [](float time, const Keyframe& k) { return time < k.time; });
  // Reached when t equals the last key's time, where no later key is left to blend with.
  if (next == keys_.end()) return keys_.back().value;
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  // dt is above zero because k0.time <= t < k1.time, even when other keys share a time. With
  // values 0 and 10 one second apart and flat tangents, s = 0.25 gives h01 = 0.15625 and a result
  // of 1.5625.
  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h11 * dt * k1.inTangent + h01 * k1.value;
}

const char* curveWrapName(CurveWrap wrap) {
  switch (wrap) {
    case CurveWrap::Clamp:
      return "clamp";
    case CurveWrap::Loop:
      return "loop";
    case CurveWrap::PingPong:
      return "pingPong";
  }
  return "clamp";
}

// Matching against curveWrapName keeps reading and writing on the same names; out is left alone
// when nothing matches.
bool parseCurveWrap(std::string_view name, CurveWrap& out) {
  for (CurveWrap wrap : {CurveWrap::Clamp, CurveWrap::Loop, CurveWrap::PingPong}) {
    if (name == curveWrapName(wrap)) {
      out = wrap;
      return true;
    }
  }
  return false;
}

}  // namespace platform
