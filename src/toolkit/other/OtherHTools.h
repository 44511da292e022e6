#pragma once
// The toolkit's static utilities: an angle conversion, number-to-text conversions for compact
// display, Base64 of UTF-8 text, the components of a transform's children, and UI layout setters.

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {
class UiRect;
class UiText;
}  // namespace platform

namespace HomeTools::Other {

class OtherHTools {
 public:
  // degrees × 3.1415927 ÷ 180 in 32-bit float, multiplied first.
  static float DegreesToRadians(float degrees);

  // Below 1000 the general form (999, 12.5); below a million tenths of thousands ("12.3k",
  // "1000.0k"); above, tenths of millions ("2.5m"). Halves round away from zero, on the number's
  // seven significant digits as shown.
  static std::string ConvertToShortText(float num);
  // Below 1000 the general form; below a million thousands, a space and the rest to three digits
  // ("12 345", "1 005", and "1 1000" for 1999.7); above, millions in the general form ("3m").
  static std::string ConvertToSplitText(float num);

  // Base64 of the UTF-8 bytes of data, and back (white space skipped). Decoding text that is not
  // Base64 throws std::invalid_argument.
  static std::string CodingToBase64(const std::string& data);
  static std::string DecodingFromBase64(const std::string& data);

  // One entry per direct child, in child order: its component of type T, or null.
  template <class T>
  static std::vector<T*> ReturnChildren(const platform::Transform& parent) {
    std::vector<T*> out;
    out.reserve(static_cast<std::size_t>(parent.childCount()));
    for (int i = 0; i < parent.childCount(); ++i)
      out.push_back(parent.child(i)->object().template getComponent<T>());
    return out;
  }

  // Sets the height of the text's rectangle to its preferred height + 50, keeping the width.
  static void UpdateHeightOfText(platform::UiText* text);

  // Edge offsets of a rectangle from its anchors: lower-left (offsetMin) and upper-right
  // (offsetMax). Each setter keeps the other coordinate of the offset it changes.
  static void SetRectAnchorLeft(platform::UiRect& rect, float left);
  static void SetRectAnchorRight(platform::UiRect& rect, float right);  // offsetMax.x = -right
  static void SetRectAnchorHorizontal(platform::UiRect& rect, float left, float right);
  static void SetRectAnchorTop(platform::UiRect& rect, float top);  // offsetMax.y = top
  static void SetRectAnchorBottom(platform::UiRect& rect, float bottom);
  static void SetRectAnchorVertical(platform::UiRect& rect, float top, float bottom);
  static glm::vec2 OffsetMin(const platform::UiRect& rect);
  static glm::vec2 OffsetMax(const platform::UiRect& rect);
  static void SetOffsetMin(platform::UiRect& rect, glm::vec2 offset);
  static void SetOffsetMax(platform::UiRect& rect, glm::vec2 offset);

  // The general decimal form of a number (up to seven significant digits, "." as the point).
  static std::string GeneralText(float num);
};

}  // namespace HomeTools::Other
