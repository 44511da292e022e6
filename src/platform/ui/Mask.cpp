/*
 * Registers Mask as a content component with showMaskGraphic as its one field.
 */
#include "platform/ui/Mask.h"

#include "platform/core/ComponentRegistry.h"

namespace platform {

namespace {
const Registration<Mask> registration("Mask", [](auto& t) {
  t.field("showMaskGraphic", &Mask::showMaskGraphic);
});
}  // namespace

}  // namespace platform
