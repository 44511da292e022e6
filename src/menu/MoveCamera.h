#pragma once
// The room menu's camera pans sideways while the drag area is held, glides after release (the
// glide decays to 1 % of the last drag step and keeps that speed) and springs back inside its
// x limits. Bound to a UI drag area's pointer down and up, or driven by its own object's presses.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class MoveCamera : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> CameraTransform;
  glm::vec2 X_Limites{0.0f};  // x: left limit, y: right limit (world units)
  float convertToWorld = 0.01f;
  float maxDelta = 1.0f;
  bool Move = false;
  float OldPoint = 0;
  float newDelta = 0, oldDelta = 0, SavedDelta = 0;

  void TouchStart();
  void TouchEnd();
  // On a 3D drag area (a backdrop with a collider), its own press and release drive the drag.
  void onPressed(const glm::vec2&) override { TouchStart(); }
  void onReleased(const glm::vec2&) override { TouchEnd(); }

 protected:
  void onFixedUpdate() override;

 private:
  float pointerX() const;
};
