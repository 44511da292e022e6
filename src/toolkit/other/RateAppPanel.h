#pragma once
// The rate-this-app panel: fades in through its AlphaCenter while its marker ("circle") bounces
// into place, opens the game's store page (the setting "StorePageUrl") from its rate button,
// closes from its close button or, on the phone, the back, home or menu key, and destroys itself
// once the closing bounce ends. "rated" in the toolkit's store records a visit to the store.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/UiRect.h"
#include "toolkit/design/AlphaCenter.h"

namespace HomeTools::Source {

class RateAppPanel : public platform::Behaviour {
 public:
  platform::Ref<platform::UiRect> circle;

  // Takes its rectangle and alpha center, hides the panel now and again after a frame, and shows
  // it after 0.37 s.
  void LocalStart();
  void StartDeactive();
  void StartShow();
  void CloseShow();
  // Opens the store page, starts closing, then records "rated" = 1.
  void MoveToPage();
  // Closes when the back, home or menu key is held and the panel is open (the phone build checks
  // this every frame).
  void CloseOnHardwareKeys();

  // One open (stateGrow) or close animation, one pass per physics step.
  platform::Routine ActivatorOfEditWriter(bool stateGrow);
  // The swing of the animation parameter around 1 once it passed it, halving at each turn.
  static void DampingCalculate(float& damping, float& t, int& direct);

  bool showed() const { return _showed; }

 protected:
  void onUpdate() override;

 private:
  platform::Ref<platform::UiRect> _thisRect;
  platform::Ref<Design::AlphaCenter> _thisAlphaCeter;
  bool _showed = false;
};

}  // namespace HomeTools::Source
