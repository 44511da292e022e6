/*
 * Checks curve evaluation, key order, rejected input and the JSON form of a curve against values
 * worked out by hand. One table drives evaluation through interpolation, steps and wrapping. The
 * JSON tests parse text into a curve, compare its keys and wrap modes, then send it back through
 * the writer. Infinity has several roles here: as a tangent it makes a step, as a time it clamps
 * to an end, and as a key value it is refused.
 */
#include "platform/anim/Curve.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/CurveJson.h"

namespace platform {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Linear from (0, 0) to (1, 1): Hermite with slope-1 tangents reproduces the line, so wrapped
// times are easy to check by hand.
Curve ramp(CurveWrap pre, CurveWrap post) {
  return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}, pre, post);
}

// Each row owns a complete curve, so no case depends on state left by another.
struct CurveCase {
  const char* what;
  Curve curve;
  float t;
  float expected;
};

// Worked rows: at s = 0.25 the smoothstep gives 3/16 - 2/64 = 0.15625, so going from 2 to 6 gives
// 2 + 4 * 0.15625 = 2.625. An in tangent of 2 over dt = 2 weighs s^3 - s^2 = -1/8 at the middle,
// giving -0.5. On the span [1, 3], time 3.5 loops to 1.5, a quarter of the way along.
TEST(Curve, MatchesHandComputedValues) {
  const CurveCase cases[] = {
      {"no key is 0", Curve(), 3.0f, 0.0f},
      {"one key is constant before", Curve({{2, 7, 1, 1}}), -5.0f, 7.0f},
      {"one key is constant after", Curve({{2, 7, 1, 1}}), 50.0f, 7.0f},
      // Flat tangents: the smoothstep 3s^2 - 2s^3.
      {"flat tangents at s=0.5", Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.5f, 0.5f},
      {"flat tangents at s=0.25", Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.25f, 0.15625f},
      {"flat tangents from 2 to 6", Curve({{0, 2, 0, 0}, {1, 6, 0, 0}}), 0.25f, 2.625f},
      // Tangents are scaled by dt: out0 = 2 over dt = 2 at s = 0.5 gives (1/8) * 2 * 2.
      {"out tangent scaled by dt", Curve({{0, 0, 0, 2}, {2, 0, 0, 0}}), 1.0f, 0.5f},
      {"in tangent scaled by dt", Curve({{0, 0, 0, 0}, {2, 0, 2, 0}}), 1.0f, -0.5f},
      {"linear tangents", ramp(CurveWrap::Clamp, CurveWrap::Clamp), 0.3f, 0.3f},
      {"exactly on a key", Curve({{0, 0, 0, 0}, {1, 4, 0, 0}, {2, 1, 0, 0}}), 1.0f, 4.0f},
      {"exactly on the last key", Curve({{0, 0, 0, 0}, {1, 4, 0, 0}}), 1.0f, 4.0f},
      {"third of four segments",
       Curve({{0, 0, 10, 10}, {1, 10, 10, 10}, {2, 20, 10, 10}, {3, 30, 10, 10}}), 2.5f, 25.0f},
      {"keys given out of order", Curve({{1, 1, 1, 1}, {0, 0, 1, 1}}), 0.75f, 0.75f},
      // Steps: an infinite tangent on either side of the segment holds v0 up to the next key.
      {"infinite out tangent holds", Curve({{0, 2, 0, kInf}, {1, 5, 0, 0}}), 0.99f, 2.0f},
      {"infinite out tangent, next key", Curve({{0, 2, 0, kInf}, {1, 5, 0, 0}}), 1.0f, 5.0f},
      {"infinite in tangent holds", Curve({{0, 2, 0, 0}, {1, 5, kInf, 0}}), 0.5f, 2.0f},
      {"negative infinity also steps", Curve({{0, 2, 0, -kInf}, {1, 5, 0, 0}}), 0.5f, 2.0f},
      {"step only in its segment",
       Curve({{0, 0, 1, 1}, {1, 1, 1, kInf}, {2, 3, 0, 0}, {3, 4, 1, 1}}), 0.5f, 0.5f},
      // Wrap modes outside the keys.
      {"clamp after", ramp(CurveWrap::Clamp, CurveWrap::Clamp), 5.0f, 1.0f},
      {"clamp before", ramp(CurveWrap::Clamp, CurveWrap::Clamp), -3.0f, 0.0f},
      {"loop after", ramp(CurveWrap::Clamp, CurveWrap::Loop), 1.25f, 0.25f},
      {"loop several spans after", ramp(CurveWrap::Clamp, CurveWrap::Loop), 3.5f, 0.5f},
      {"loop before", ramp(CurveWrap::Loop, CurveWrap::Clamp), -0.25f, 0.75f},
      {"ping-pong after, going back", ramp(CurveWrap::Clamp, CurveWrap::PingPong), 1.25f, 0.75f},
      {"ping-pong after, going on", ramp(CurveWrap::Clamp, CurveWrap::PingPong), 2.25f, 0.25f},
      {"ping-pong before", ramp(CurveWrap::PingPong, CurveWrap::Clamp), -0.25f, 0.25f},
      {"pre-wrap does not affect after", ramp(CurveWrap::Loop, CurveWrap::Clamp), 1.5f, 1.0f},
      {"post-wrap does not affect before", ramp(CurveWrap::Clamp, CurveWrap::Loop), -0.5f, 0.0f},
      // Keys not starting at 0 wrap over their own span [1, 3].
      {"loop of an offset span",
       Curve({{1, 0, 0.5f, 0.5f}, {3, 1, 0.5f, 0.5f}}, CurveWrap::Clamp, CurveWrap::Loop), 3.5f,
       0.25f},
      {"loop across a step",
       Curve({{0, 1, 0, kInf}, {1, 2, 0, 0}}, CurveWrap::Clamp, CurveWrap::Loop), 1.5f, 1.0f},
      {"infinite time clamps to the end", ramp(CurveWrap::Clamp, CurveWrap::Loop), kInf, 1.0f},
      {"no-number time reads as the start", ramp(CurveWrap::Loop, CurveWrap::Loop),
       std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  for (const CurveCase& c : cases) {
    // The tolerance absorbs float rounding. A NaN result fails EXPECT_NEAR, so the NaN time row
    // also proves that the time does not leak into the value.
    EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-5f) << c.what << " (t = " << c.t << ")";
  }
}

// Length counts from time 0, not from the first key: keys at 0.5 and 2.5 give 2.5, not 2.
TEST(Curve, LengthIsTheLastKeyTime) {
  EXPECT_EQ(Curve().length(), 0.0f);
  EXPECT_EQ(Curve({{0.5f, 1, 0, 0}, {2.5f, 3, 0, 0}}).length(), 2.5f);
  Curve curve;
  curve.addKey({4, 1, 0, 0});
  // addKey returns the index at which the key lands in time order. Time 1 goes in front of the
  // existing key at 4, hence index 0, and the last key still sets the length.
  EXPECT_EQ(curve.addKey({1, 0, 0, 0}), 0u);
  EXPECT_EQ(curve.length(), 4.0f);
}

// A NaN is refused as a time or a tangent, and an infinite value is refused although infinite
// tangents are legal. Both the constructor and addKey enforce this.
TEST(Curve, RejectsKeysThatAreNotNumbers) {
  EXPECT_THROW(Curve({{std::nanf(""), 0, 0, 0}}), std::invalid_argument);
  EXPECT_THROW(Curve({{0, kInf, 0, 0}}), std::invalid_argument);
  EXPECT_THROW(Curve().addKey({0, 0, std::nanf(""), 0}), std::invalid_argument);
}

TEST(CurveJson, ReadsKeysTangentsAndWrapModes) {
  // JSON has no literal for infinity, so step tangents are written as the strings "inf" and
  // "-inf".
  const Curve curve = curveFromJson(nlohmann::json::parse(
      R"({"keys": [[0, 1], [1, 2, 0.5, "inf"], [2, 3, "-inf", 0]],
          "preWrap": "pingPong", "postWrap": "loop"})"));
  // An assertion rather than an expectation, since the lines below index up to key 2.
  ASSERT_EQ(curve.keyCount(), 3u);
  // A key given as only time and value gets flat tangents.
  EXPECT_EQ(curve.keys()[0], (Keyframe{0, 1, 0, 0}));
  EXPECT_EQ(curve.keys()[1], (Keyframe{1, 2, 0.5f, kInf}));
  EXPECT_EQ(curve.keys()[2].inTangent, -kInf);
  EXPECT_EQ(curve.preWrap(), CurveWrap::PingPong);
  EXPECT_EQ(curve.postWrap(), CurveWrap::Loop);
  // The round trip must also keep the infinite tangents and both wrap modes.
  EXPECT_EQ(curveFromJson(curveToJson(curve)), curve);
}

// Messages carry the path to the offending element, such as curve.keys[1][1] for the second number
// of the second key. 1e300 parses as a double but does not fit a float, so it has to be caught
// before narrowing.
TEST(CurveJson, ErrorsNameTheField) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"([1, 2])", "curve: expected an object"},
      {R"({"key": []})", "curve.key: unknown curve field"},
      {R"({})", "curve.keys: missing"},
      {R"({"keys": [[0, 1], [1]]})", "curve.keys[1]: expected [time, value]"},
      {R"({"keys": [[0, 1], [1, "x"]]})", "curve.keys[1][1]: expected a number, got \"x\""},
      {R"({"keys": [[0, 1, "infinity", 0]]})", "curve.keys[0][2]: expected a number, \"inf\""},
      {R"({"keys": [[1e300, 1]]})", "curve.keys[0][0]: number out of range"},
      {R"({"keys": [], "postWrap": "repeat"})", "curve.postWrap: expected \"clamp\""},
  };
  for (const auto& c : cases) {
    try {
      curveFromJson(nlohmann::json::parse(c.json));
      // Records the failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const std::invalid_argument& e) {
      // rfind with position 0 can match only at the start, which makes this a prefix test; the
      // rest of the message may change freely.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace platform
