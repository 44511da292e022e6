/*
 * Sets the grayscale flag of the UiImage on the same object when asked with true; an object
 * without a UiImage is left untouched.
 */
#include "menu/SpriteMaterialEdit.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"

namespace {
const platform::Registration<SpriteMaterialEdit> registration("SpriteMaterialEdit", [](auto& t) {
  t.operation("Setup", &SpriteMaterialEdit::Setup);
});
}

void SpriteMaterialEdit::Setup(bool useGrayscale) {
  if (!useGrayscale) return;
  if (auto* image = object().getComponent<platform::UiImage>()) image->grayscale = true;
}
