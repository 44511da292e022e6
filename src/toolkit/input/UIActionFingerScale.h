#pragma once
// A press-to-grow effect: while a finger holds the object, its target grows by fixed steps per
// frame up to about maxScale; after release it shrinks back to about 1. Pointer events are passed
// on to an optional IButton listener found on `buttonListener` on the first frame.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/PointerHandler.h"

namespace HomeTools::Input {

class IButton;

class UIActionFingerScale : public platform::Behaviour, public platform::PointerHandler {
 public:
  platform::Ref<platform::Transform> targetObject;
  float maxScale = 1.0f;
  float scaleAddSpeed = 0.1f;
  float scaleMultiplySpeed = 1.0f;
  platform::Ref<platform::SceneObject> buttonListener;

  void onPointerDown(const platform::PointerEvent& event) override;
  void onPointerUp(const platform::PointerEvent& event) override;
  void onPointerEnter(const platform::PointerEvent& event) override;
  void onPointerExit(const platform::PointerEvent& event) override;
  void onPointerClick(const platform::PointerEvent& event) override;

  bool underTouch() const { return _underTouch; }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  IButton* listener() const;

  platform::Ref<platform::Component> _buttonListenerComponent;  // keeps _buttonListener honest
  IButton* _buttonListener = nullptr;
  bool _underTouch = false;
};

}  // namespace HomeTools::Input
