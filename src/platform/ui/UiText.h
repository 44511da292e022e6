#pragma once
// A UI text: UTF-8 content ('\n' breaks lines) in the game's font at a size in canvas units,
// coloured by the graphic's colour and aligned in its rectangle. Text is drawn upright in the
// screen bounds of its rectangle (a rotation turns images, not text). Registered for content as
// "Text".

#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class UiText : public Graphic {
 public:
  std::string text;
  int fontSize = 14;  // canvas units (the line's pixel size at a canvas scale of 1)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool wrap = true;                           // break lines at spaces to fit the width
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};  // a drop shadow when its alpha > 0

  // The size the text needs in canvas units (wrapped at this rectangle's width when `wrap`).
  // Zero for empty text, and without a UI system to measure with.
  glm::vec2 preferredSize() const;
  float preferredWidth() const { return preferredSize().x; }
};

template <>
struct FieldTraits<TextAnchor> {
  static constexpr const char* kind = "textAnchor";
  static constexpr std::pair<TextAnchor, const char*> kNames[] = {
      {TextAnchor::UpperLeft, "upperLeft"},       {TextAnchor::UpperCenter, "upperCenter"},
      {TextAnchor::UpperRight, "upperRight"},     {TextAnchor::MiddleLeft, "middleLeft"},
      {TextAnchor::MiddleCenter, "middleCenter"}, {TextAnchor::MiddleRight, "middleRight"},
      {TextAnchor::LowerLeft, "lowerLeft"},       {TextAnchor::LowerCenter, "lowerCenter"},
      {TextAnchor::LowerRight, "lowerRight"}};
  static void read(const Json& j, TextAnchor& out, LoadContext& ctx) {
    readEnum(j, out, ctx, kNames);
  }
  static Json write(TextAnchor v) { return writeEnum(v, kNames); }
};

}  // namespace platform
