/*
 * Registers the picture component under the content name "Image", with the shared graphic fields
 * first, and provides its fill setter and sprite name.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/ComponentRegistry.h"

namespace platform {

namespace {
const Registration<UiImage> registration("Image", [](auto& t) {
  describeGraphicFields(t);
  t.field("sprite", &UiImage::sprite);
  t.field("imageType", &UiImage::type);  // "type" names the component in content files
  t.field("fillMethod", &UiImage::fillMethod);
  t.field("fillOrigin", &UiImage::fillOrigin);
  t.field("fillClockwise", &UiImage::fillClockwise);
  t.field("fillAmount", &UiImage::fillAmount);
  t.field("cornerRadius", &UiImage::cornerRadius);
  t.field("grayscale", &UiImage::grayscale);
});
}  // namespace

void UiImage::setFillAmount(float amount) {
  // 1.5 is stored as 1 and -0.2 as 0. Loading or assigning the public field directly bypasses this
  // clamp.
  fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

std::string UiImage::spriteName() const {
  // stem() removes only the last extension: "sprites/ring.big.png" gives "ring.big".
  return std::filesystem::path(sprite).stem().string();
}

}  // namespace platform
