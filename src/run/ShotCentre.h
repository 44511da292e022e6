#pragma once
// The gun on the player camera: for each new finger (that the UI did not catch) it casts a ray
// from the camera through the touch against the shootable layers. A glass target that is hit
// breaks; any other shootable target gets a pooled blast at the hit point and the shot costs time
// on the run controller.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class ShotCentre : public platform::Behaviour {
 public:
  platform::LayerMask ShotInputLayer;
  std::vector<platform::Ref<platform::SceneObject>> Explosions;
  int Count_of_explosion = 0;
  float Other_force = 1.0f;
  int pyramide_index = 0;
  platform::Ref<platform::SceneObject> FutureExplosion;
  glm::vec3 PointRay{0.0f};
  bool AccessToTouch = true;
  float Hit_distance = 0.0f;
  int SaveTouch = 0;

  // Handles a hit on `Touched` (the tag decides: break, or a pooled blast and a time cost).
  void CreateExplosion(platform::SceneObject& Touched);
  void EditorTouch() {}

 protected:
  void onStart() override;
  void onFixedUpdate() override;

 private:
  void pooledBlast(platform::SceneObject& touched);
  void shoot(const glm::vec2& pixel);
};
