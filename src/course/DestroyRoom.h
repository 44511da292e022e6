#pragma once
// A trigger volume at the end of a room: when the camera arrives it destroys the room and, unless
// this is the last room, switches the next one on.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class DestroyRoom : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> ThisRoom;
  platform::Ref<platform::SceneObject> NextRoom;
  bool Last = false;

  void onTriggerEnter(platform::Collider& other) override;
};
