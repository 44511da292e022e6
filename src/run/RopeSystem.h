#pragma once
// A rope built when created: `CountOfJoints` hinged copies of the first link `BeginJoint`, laid
// from it to the far anchor `InsidePivot` (whose hinge then holds the last link), drawn every
// frame as a line through the first link, the links and the anchor (line point k is link k).

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"

class RopeSystem : public platform::Behaviour {
 public:
  platform::Ref<platform::LineRenderer> LineOfRope;
  int CountOfJoints = 0;
  platform::Ref<platform::SceneObject> BeginJoint;  // with a rigid body and a hinge joint
  platform::Ref<platform::SceneObject> ToObject;    // authored, not read
  platform::Ref<platform::Transform> InsidePivot;   // with a hinge joint: the far anchor
  std::vector<platform::Ref<platform::Rigidbody>> JointsToRope;
  int SaveCountOfJoints = 0;
  int UpdateCountOfJoints = 0;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  bool canBuild();
};
