#pragma once
// A start table (continue, new, menu) shown when a level starts with "SaveFlight" stored as 1:
// the camera stops taking shots, the table fades in and then time freezes.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"

class StartPanel : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> Table, Continie, New, Menu;
  platform::Ref<platform::UiImage> TableRT, ContinieRT, NewRT, MenuRT;
  platform::Ref<platform::SceneObject> Cam;
  bool Stat = false;  // the fade-in runs

 protected:
  void onStart() override;
  void onFixedUpdate() override;

 private:
  platform::Routine show();
};
