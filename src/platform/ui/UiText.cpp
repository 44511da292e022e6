/*
 * Registers the text component for content and works out how much room its string needs, by
 * handing the string and its style to the UI system's text measurer.
 */
#include "platform/ui/UiText.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {
const Registration<UiText> registration("Text", [](auto& t) {
  describeGraphicFields(t);
  t.field("text", &UiText::text);
  t.field("fontSize", &UiText::fontSize);
  t.field("alignment", &UiText::alignment);
  t.field("bold", &UiText::bold);
  t.field("wrap", &UiText::wrap);
  t.field("shadowColor", &UiText::shadowColor);
});
}  // namespace

glm::vec2 UiText::preferredSize() const {
  UiSystem* ui = engine().module<UiSystem>();
  if (!ui || text.empty()) return glm::vec2(0.0f);
  // Width 0 stands for unwrapped text, so only a wrapping text depends on its rectangle's current
  // size.
  const float width = wrap ? UiRect::placementOf(object()).size().x : 0.0f;
  return ui->textMeasure().measure(text, fontSize, bold, width);
}

}  // namespace platform
