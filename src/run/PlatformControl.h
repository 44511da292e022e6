#pragma once
// A motion program for a course object: along each local axis it can slide, and about each axis
// it can turn, by playing a keyframed curve forwards and backwards a set number of times. The
// program starts when an object tagged "Listener" enters the platform's trigger volume. Pods use
// the same component for their return motion after a blast.

#include <glm/glm.hpp>

#include "platform/anim/Curve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class CrashFull;

class PlatformControl : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> MainObject;
  platform::Ref<CrashFull> Pyramide_on_this;
  bool use_transform = false;
  bool andTranslate = false;
  bool using_transform = false;
  float t_clip_speed = 0.0f;
  platform::Curve t_clip_X, t_clip_Y, t_clip_Z;
  glm::vec3 t_cycles{0.0f};
  glm::vec3 transform_point{0.0f};
  glm::vec3 t_read{0.0f};
  glm::vec3 t_read_positive{0.0f};
  glm::vec3 t_read_max{0.0f};
  glm::vec3 t_back{0.0f};
  bool use_rotation = false;
  bool using_rotation = false;
  float r_clip_speed = 0.0f;
  platform::Curve r_clip_X, r_clip_Y, r_clip_Z;
  glm::vec3 r_cycles{0.0f};
  glm::vec3 rotation_point{0.0f};
  glm::vec3 r_read{0.0f};
  glm::vec3 r_read_positive{0.0f};
  glm::vec3 r_read_max{0.0f};
  glm::vec3 r_back{0.0f};
  float speedOfPods = 0.0f;
  platform::Curve clip_PodsBack;

  // Starts the armed programs (each at most once).
  void ReCalculation();
  platform::Routine ProcessOf_transform();
  platform::Routine ProcessOf_rotation();
  platform::Routine MovePods();

  void onTriggerEnter(platform::Collider& other) override;
  void listenerEntered(const platform::SceneObject& other);

 protected:
  void onStart() override;

 private:
  void carryTarget();
  void transformPass();
  void rotationPass();
};
