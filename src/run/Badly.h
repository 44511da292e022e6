#pragma once
// Obstacle contact in a reserve level, on the camera object next to its reserve controller: an
// object tagged "Badly" entering the camera's trigger flashes the red overlay, shakes the camera
// about its flight axis and tells the controller (BadlySet). Further contacts are ignored while
// the flash fades, and for good once the run has ended (BadlyNaw 2).

#include <memory>

#include "platform/audio/AudioClipResources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Badly : public platform::Behaviour {
 public:
  // Level data.
  platform::Ref<platform::SceneObject> RedFonGO;  // the red overlay (an image)
  std::shared_ptr<const platform::AudioClip> SoundBadly;

  int BadlyNaw = 0;  // 0 ready, 1 while the flash fades, 2 no further contacts count

  void onTriggerEnter(platform::Collider& other) override;
  // A contact with an object of this tag.
  void contact(const platform::SceneObject& other);
  platform::Routine Shaking();

  // The shake's turns about the flight axis (degrees); they sum to 0.
  static constexpr float kShake[] = {1.2f,  -1.2f, 1.4f, -1.4f, 1.2f,  -1.2f, 1.0f, -1.0f,
                                     -0.8f, 0.8f,  0.6f, -0.6f, -0.4f, 0.4f,  0.2f, -0.2f};

 protected:
  void onFixedUpdate() override;
};
