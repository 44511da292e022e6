#pragma once
// What UI images and texts share: a colour (alpha included) and whether the graphic catches taps
// (raycastTarget). A graphic is drawn and hit only while it is enabled and its object is active;
// a graphic that does not catch taps lets them through to what lies below it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Graphic : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  // A multiplier applied when drawing, on top of the colour (a pressed button's tint). Run state:
  // not saved, not copied, and never read back into `color`.
  const Color& tint() const { return tint_; }
  void setTint(const Color& tint) { tint_ = tint; }
  // The colour drawn: colour × tint.
  Color drawColor() const;

  // The graphic catches taps now: enabled, on an active object, and a ray-cast target.
  bool catchesTaps() const { return raycastTarget && isActiveAndEnabled(); }

 private:
  Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

// Registers the fields every graphic has (a registration helper for the graphic types).
template <class Builder>
void describeGraphicFields(Builder& t) {
  t.field("color", &Graphic::color);
  t.field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace platform
