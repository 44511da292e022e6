#pragma once
// A rope-hung body: switches its rope on at the first frame, gets a push when tapped (against
// `AddForce` when it hangs at a negative local z, unless `OneForce`), and draws its rope line
// through 11 points every frame.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioClipResources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/LineRenderer.h"

class RopeSett : public platform::Behaviour {
 public:
  static constexpr int kPoints = 11;

  platform::Ref<platform::SceneObject> Rope;
  platform::Ref<platform::LineRenderer> LineRope;
  std::vector<platform::Ref<platform::SceneObject>> ArrayPoint;
  glm::vec3 AddForce{0, 0, 0};
  std::shared_ptr<const platform::AudioClip> Sound;
  bool OneForce = false;

  void Doing();
  void onTapped() override { Doing(); }

 protected:
  void onStart() override;
  void onUpdate() override;
};
