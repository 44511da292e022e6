#pragma once
// A tappable control: a click (a finger lifted over the object that got its down) runs onClick —
// the calls bound in content, then listeners added in code. While pressed, its target graphic
// (the object's own graphic unless set) is tinted; a button that is not interactable is tinted
// dimmer and does not click.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button : public Component, public PointerHandler {
 public:
  UiEvent onClick;
  Ref<Graphic> targetGraphic;  // empty: the first graphic on this object
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // Called after the content-bound calls, in the order added. Not copied with the object.
  void addClickListener(std::function<void()> listener);
  void click();  // runs onClick as a tap would (when interactable)

  bool pressed() const { return pressed_; }
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onPointerClick(const PointerEvent& event) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Graphic* graphic() const;
  void applyTint();

  std::vector<std::function<void()>> listeners_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace platform
