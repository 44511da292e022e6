#pragma once
// A one-time recentring of a reserve level (on a trigger volume): when the camera arrives, the
// course and the camera move back along z by DeleteFloat, and the finish line, the reserve and the
// flight learn the shift so the distance flown stays continuous. The shift is added to what they
// already hold, so a second recentring keeps the distance right too. The trigger then goes.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class ResetFloat : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> ObjectCam;
  platform::Ref<platform::SceneObject> ObjectRooms;
  float DeleteFloat = 0;
  platform::Ref<platform::SceneObject> FinishSend;

  void onTriggerEnter(platform::Collider& other) override;
  void recentre();

 private:
  bool done_ = false;
};
