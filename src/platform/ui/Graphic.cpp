/*
 * Multiplies colour and tint channel by channel, so alpha 0.5 under a tint alpha of 0.5 draws at
 * 0.25.
 */
#include "platform/ui/Graphic.h"

namespace platform {

Color Graphic::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

}  // namespace platform
