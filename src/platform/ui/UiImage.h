#pragma once
// A UI picture: a sprite (a content-relative picture path; none draws a plain colour) tinted by
// the graphic's colour, drawn whole (simple) or in part (filled) by a fill amount — across
// horizontally or vertically, or as a radial 360° sweep from the top, clockwise or not; in
// colour or in grey.
// Registered for content as "Image".

#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Filled };
enum class ImageFillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: horizontal fills start at the left or right, vertical ones at the bottom
// or top, radial ones at the top.
enum class ImageFillOrigin { Bottom, Right, Top, Left };

class UiImage : public Graphic {
 public:
  std::string sprite;  // "sprites/ring.png"; empty: a plain coloured rectangle
  ImageType type = ImageType::Simple;
  ImageFillMethod fillMethod = ImageFillMethod::Radial360;
  ImageFillOrigin fillOrigin = ImageFillOrigin::Top;
  bool fillClockwise = true;
  float fillAmount = 1.0f;    // 0..1 (clamped when drawn)
  float cornerRadius = 0.0f;  // canvas units; rounded corners for plain panels
  bool grayscale = false;     // drawn in grey (the luminance of sprite × colour), alpha kept

  void setFillAmount(float amount);
  // The sprite's file name without folder and extension ("ring" for "sprites/ring.png").
  std::string spriteName() const;
};

template <>
struct FieldTraits<ImageType> {
  static constexpr const char* kind = "imageType";
  static constexpr std::pair<ImageType, const char*> kNames[] = {{ImageType::Simple, "simple"},
                                                                 {ImageType::Filled, "filled"}};
  static void read(const Json& j, ImageType& out, LoadContext& ctx) {
    readEnum(j, out, ctx, kNames);
  }
  static Json write(ImageType v) { return writeEnum(v, kNames); }
};

template <>
struct FieldTraits<ImageFillMethod> {
  static constexpr const char* kind = "fillMethod";
  static constexpr std::pair<ImageFillMethod, const char*> kNames[] = {
      {ImageFillMethod::Horizontal, "horizontal"},
      {ImageFillMethod::Vertical, "vertical"},
      {ImageFillMethod::Radial360, "radial360"}};
  static void read(const Json& j, ImageFillMethod& out, LoadContext& ctx) {
    readEnum(j, out, ctx, kNames);
  }
  static Json write(ImageFillMethod v) { return writeEnum(v, kNames); }
};

template <>
struct FieldTraits<ImageFillOrigin> {
  static constexpr const char* kind = "fillOrigin";
  static constexpr std::pair<ImageFillOrigin, const char*> kNames[] = {
      {ImageFillOrigin::Bottom, "bottom"},
      {ImageFillOrigin::Right, "right"},
      {ImageFillOrigin::Top, "top"},
      {ImageFillOrigin::Left, "left"}};
  static void read(const Json& j, ImageFillOrigin& out, LoadContext& ctx) {
    readEnum(j, out, ctx, kNames);
  }
  static Json write(ImageFillOrigin v) { return writeEnum(v, kNames); }
};

}  // namespace platform
