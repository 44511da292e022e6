#pragma once
// The sound and music switches of the settings panel: each shows the view of its stored value
// (0 off, 1 on; a missing or other value reads as on), flips it when pressed with a short pop of
// the view that appears, and tells every audio-source activator in the loaded scenes to follow.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

class SoundsLine : public platform::Behaviour {
 public:
  static constexpr float kPopScale = 1.17f;

  std::string soundKey;
  std::string musicKey;
  std::vector<platform::Ref<platform::SceneObject>> soundViewObjects;  // [v]: shown at value v
  std::vector<platform::Ref<platform::SceneObject>> musicViewObjects;

  void SwitchSoundState();
  void SwitchMusicState();
  void UpdateSources();

  float ObjectScale() const { return objectScale; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  void switchState(const std::string& key,
                   const std::vector<platform::Ref<platform::SceneObject>>& views);

  std::vector<platform::Ref<platform::Transform>> scaleObjects;
  float actionObjectScale = 1;
  float objectScale = 1;
};
