#pragma once
// A timed hint sequence on a UI image: three pictures one after another (its own, then `Slabs`,
// then `Collision_spr`), each faded in and out, over 50 seconds of waits; then it removes its
// object. On a glass target it only holds the pointer arrow that the target removes on breaking.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "run/ArrowHolder.h"

namespace platform {
class UiImage;
}

class StudyOfPlayer : public platform::Behaviour, public ArrowHolder {
 public:
  platform::Ref<platform::SceneObject> Arrow;
  std::string Slabs;          // the second picture
  std::string Collision_spr;  // the third picture

  platform::SceneObject* arrowObject() const override { return Arrow.get(); }

 protected:
  void onStart() override;

 private:
  platform::Routine sequence();
  platform::Ref<platform::UiImage> image_;
};
