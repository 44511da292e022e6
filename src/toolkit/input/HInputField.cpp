/*
 * Keeps a selected flag and runs the matching list of actions when it is set or cleared.
 */
#include "toolkit/input/HInputField.h"

#include "platform/core/ComponentRegistry.h"

namespace HomeTools::Input {

namespace {
const platform::Registration<HInputField> registration("HInputField", [](auto& t) {
  t.field("text", &HInputField::text);
  t.operation("OnSelect", &HInputField::OnSelect);
  t.operation("OnDeselect", &HInputField::OnDeselect);
});
}

void HInputField::AddActionWhenSelected(std::function<void()> action) {
  selectActions.push_back(std::move(action));
}

void HInputField::AddActionWhenDeselected(std::function<void()> action) {
  deselectActions.push_back(std::move(action));
}

void HInputField::OnSelect() {
  selected_ = true;
  // The loop walks a copy, so an action may add further actions without breaking the iteration;
  // those run from the next selection on.
  for (const auto& action : std::vector(selectActions)) {
    if (action) action();
  }
}

void HInputField::OnDeselect() {
  selected_ = false;
  for (const auto& action : std::vector(deselectActions)) {
    if (action) action();
  }
}

void HInputField::onPointerDown(const platform::PointerEvent&) {
  // A press on a field already selected does not run the actions again.
  if (!selected_) OnSelect();
}

}  // namespace HomeTools::Input
