#pragma once
// A text field with ordered callbacks run when it is selected and deselected. The engine has no
// text-entry control, so the field keeps its text and its selection itself; selection comes from
// a pointer down on the object or from the Select/Deselect operations.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerHandler.h"

namespace HomeTools::Input {

class HInputField : public platform::Behaviour, public platform::PointerHandler {
 public:
  std::string text;

  void AddActionWhenSelected(std::function<void()> action);
  void AddActionWhenDeselected(std::function<void()> action);

  // The field's own handling first, then the callbacks in order.
  void OnSelect();
  void OnDeselect();
  bool selected() const { return selected_; }

  void onPointerDown(const platform::PointerEvent& event) override;

 private:
  std::vector<std::function<void()>> selectActions;
  std::vector<std::function<void()>> deselectActions;
  bool selected_ = false;
};

}  // namespace HomeTools::Input
