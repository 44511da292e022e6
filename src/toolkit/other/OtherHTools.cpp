/*
 * Turns numbers into compact display text, wraps Base64, and moves single edges of UI rectangles.
 * The two compact conversions choose a range by size, scale the number and round it through the
 * local helpers, which work on decimal digits; small and non-finite numbers go to GeneralText
 * instead. The edge setters all end in SetOffsetMin or SetOffsetMax, which turn a wanted offset
 * into a new size delta and anchored position. Nothing here keeps state between calls.
 */
#include "toolkit/other/OtherHTools.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "toolkit/other/Base64.h"

namespace HomeTools::Other {

namespace {

// round(|x| × 10^decimals) in decimal digits, halves away from zero, taken on x's seven
// significant digits (the digits a float shows) rather than on its binary value: 1.05f
// (1.04999995...) has one decimal 1.1, as a reader of "1.05" expects. x is finite.
std::string roundedMagnitude(float x, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", std::fabs(static_cast<double>(x)));
  // buffer: d.dddddde±XX
  long long digits = buffer[0] - '0';
  // buffer[1] is the decimal point and buffer[8] the "e", so the digits sit at 0 and 2 to 7 and
  // the exponent starts at 9. For 1.05f digits becomes 1050000 and the exponent 0; with one
  // decimal, shift is -5, the divisor 100000, q 10 and r 50000, which rounds up to "11".
  for (int i = 2; i <= 7; ++i) digits = digits * 10 + (buffer[i] - '0');
  const int exponent = std::atoi(buffer + 9);
  // |x| = digits × 10^(exponent - 6), scaled by 10^decimals.
  int shift = exponent - 6 + decimals;
  if (shift >= 0) return std::to_string(digits) + std::string(static_cast<std::size_t>(shift), '0');
  // This exit also keeps the divisor below at 10^8 or less, however small x is.
  if (-shift > 8) return "0";  // below half of the last place kept
  long long divisor = 1;
  for (; shift < 0; ++shift) divisor *= 10;
  const long long q = digits / divisor;
  const long long r = digits % divisor;
  return std::to_string(2 * r >= divisor ? q + 1 : q);
}

std::string withSign(float x, std::string magnitude) {
  // A negative value that rounds to zero loses its sign: -0.04 with one decimal gives "0.0", not
  // "-0.0".
  const bool zero = magnitude.find_first_not_of("0.") == std::string::npos;
  return (x < 0 && !zero) ? "-" + magnitude : magnitude;
}

// x with one decimal ("0.0").
std::string oneDecimal(float x) {
  std::string tenths = roundedMagnitude(x, 1);
  // The last digit is the tenths, so a lone digit needs a zero to stand before the point: "5"
  // becomes "05", then "0.5".
  if (tenths.size() < 2) tenths.insert(0, "0");
  tenths.insert(tenths.size() - 1, ".");
  return withSign(x, tenths);
}

// x to the nearest whole number, at least three digits ("000").
std::string threeDigits(float x) {
  std::string whole = roundedMagnitude(x, 0);
  if (whole.size() < 3) whole.insert(0, 3 - whole.size(), '0');
  return withSign(x, whole);
}

}  // namespace

float OtherHTools::DegreesToRadians(float degrees) {
  const float product = degrees * 3.1415927f;
  return product / 180.f;
}

std::string OtherHTools::GeneralText(float num) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(num));
  return buffer;
}

std::string OtherHTools::ConvertToShortText(float num) {
  // Negative numbers of any size leave here too, so -12345 stays "-12345". The finite check keeps
  // NaN and infinity from roundedMagnitude, which can only read digits.
  if (num < 1000.f || !std::isfinite(num)) return GeneralText(num);
  // The range is chosen before rounding, so 999950 is still in thousands and its 999.95 rounds up
  // to "1000.0k".
  if (num < 1000000.f) return oneDecimal(num / 1000.f) + "k";
  return oneDecimal(num / 1000000.f) + "m";
}

std::string OtherHTools::ConvertToSplitText(float num) {
  if (num < 1000.f || !std::isfinite(num)) return GeneralText(num);
  if (num < 1000000.f) {
    const int thousands = static_cast<int>(num / 1000.f);
    // thousands × 1000 is below 2^24, so a float holds it exactly and the rest keeps the fraction
    // of num: 12345 splits into 12 and 345.
    const float rest = num - static_cast<float>(thousands) * 1000.f;
    return std::to_string(thousands) + " " + threeDigits(rest);
  }
  return GeneralText(num / 1000000.f) + "m";
}

std::string OtherHTools::CodingToBase64(const std::string& data) {
  return Base64::encode(data);
}

std::string OtherHTools::DecodingFromBase64(const std::string& data) {
  std::optional<std::string> bytes = Base64::decode(data);
  if (!bytes) throw std::invalid_argument("not Base64");
  return *std::move(bytes);
}

void OtherHTools::UpdateHeightOfText(platform::UiText* text) {
  if (!text) return;
  auto* rect = text->object().getComponent<platform::UiRect>();
  if (!rect) return;
  rect->sizeDelta.y = text->preferredSize().y + 50.0f;
}

// The offsets follow from the anchored position, the size delta and the pivot: offsetMin =
// anchoredPosition − sizeDelta × pivot, offsetMax = anchoredPosition + sizeDelta × (1 − pivot).
glm::vec2 OtherHTools::OffsetMin(const platform::UiRect& rect) {
  return rect.anchoredPosition - rect.sizeDelta * rect.pivot;
}

glm::vec2 OtherHTools::OffsetMax(const platform::UiRect& rect) {
  return rect.anchoredPosition + rect.sizeDelta * (glm::vec2(1.0f) - rect.pivot);
}

void OtherHTools::SetOffsetMin(platform::UiRect& rect, glm::vec2 offset) {
  // The size shrinks by the change and the position moves by the share above the pivot, which
  // leaves offsetMax where it was. With position 10, size 100 and pivot 0.5 on one axis, the
  // offsets are -40 and 60; setting offsetMin to -20 gives size 80 and position 20, so offsetMax
  // is still 60.
  const glm::vec2 change = offset - OffsetMin(rect);
  rect.sizeDelta -= change;
  rect.anchoredPosition += change * (glm::vec2(1.0f) - rect.pivot);
}

void OtherHTools::SetOffsetMax(platform::UiRect& rect, glm::vec2 offset) {
  // The mirror case: the position moves by the share below the pivot, so offsetMin stays.
  const glm::vec2 change = offset - OffsetMax(rect);
  rect.sizeDelta += change;
  rect.anchoredPosition += change * rect.pivot;
}

void OtherHTools::SetRectAnchorLeft(platform::UiRect& rect, float left) {
  SetOffsetMin(rect, {left, OffsetMin(rect).y});
}

void OtherHTools::SetRectAnchorRight(platform::UiRect& rect, float right) {
  // The sign flips so that a positive right, like a positive left, moves the edge inwards.
  // SetRectAnchorTop passes its value unflipped.
  SetOffsetMax(rect, {-right, OffsetMax(rect).y});
}

void OtherHTools::SetRectAnchorHorizontal(platform::UiRect& rect, float left, float right) {
  SetRectAnchorRight(rect, right);
  SetRectAnchorLeft(rect, left);
}

void OtherHTools::SetRectAnchorTop(platform::UiRect& rect, float top) {
  SetOffsetMax(rect, {OffsetMax(rect).x, top});
}

void OtherHTools::SetRectAnchorBottom(platform::UiRect& rect, float bottom) {
  SetOffsetMin(rect, {OffsetMin(rect).x, bottom});
}

void OtherHTools::SetRectAnchorVertical(platform::UiRect& rect, float top, float bottom) {
  SetRectAnchorTop(rect, top);
  SetRectAnchorBottom(rect, bottom);
}

}  // namespace HomeTools::Other
