#pragma once
// The splash screen: waits 3 s, then fades its picture out by 0.05 alpha per physics step and,
// once it is clear, replaces every loaded scene by `NameOfNextScene`.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"

class View : public platform::Behaviour {
 public:
  platform::Ref<platform::UiImage> view;
  std::string NameOfNextScene;

  platform::Routine Splash();

 protected:
  void onStart() override;
};
