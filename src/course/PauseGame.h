#pragma once
// A pause table worked by tappable objects in the scene: an opening object fades the table in and
// then freezes time, a closing one unfreezes and fades it out, a leaving one fades it and loads
// `NameLevel`. Several objects share one table through their references; each runs its own state.

#include <memory>
#include <string>

#include "platform/audio/AudioClipResources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"

class PauseGame : public platform::Behaviour {
 public:
  bool Pause = false;      // this object opens the table
  bool Continie = false;   // this object closes it
  bool DefaultGo = false;  // this object leaves to NameLevel
  platform::Ref<platform::UiImage> TableRT;
  platform::Ref<platform::SceneObject> TableAll;
  platform::Ref<platform::UiImage> PauseRT;
  std::string NameLevel;
  std::shared_ptr<const platform::AudioClip> PauseLoad;
  int NoLoop = 0;  // 0 idle, 1 opening, -1 closing, 2 / -2 leaving
  platform::Ref<platform::SceneObject> BlockerNoTap;

  void onTapped() override;

 protected:
  void onFixedUpdate() override;

 private:
  void playLoad();
  bool loadIssued_ = false;
};
