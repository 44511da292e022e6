#pragma once
// A level button of the room carousel, tapped as a 3D object: open when the stored "AssembleL"
// reaches its level index; an open one shows the loading sign, fades the cover in and the music
// out by 0.02 per physics step and then loads its level. The button marked `ThisBase` paints
// the grid of level pictures, one per frame, open or locked.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"

class BaseOpen : public platform::Behaviour {
 public:
  bool ThisBase = false;
  std::vector<platform::Ref<platform::UiImage>> Levels;
  std::vector<std::string> OpenLevels, BlokLevels;  // per level: open and locked picture
  int LevelsList = 0;
  std::vector<std::string> LevelsListName;
  platform::Ref<platform::AudioSource> MusicPlay;
  platform::Ref<platform::UiImage> Fon2;
  platform::Ref<platform::SceneObject> Fon2GO;
  platform::Ref<platform::SceneObject> Loading;
  std::shared_ptr<const platform::AudioClip> Sound;

  void onTapped() override;
  bool leaving() const { return TimeDown_; }
  bool painting() const { return SyclesOpen_; }

 protected:
  void onStart() override;
  void onUpdate() override;
  void onFixedUpdate() override;

 private:
  void load();

  int AssembleL_ = 0;
  int SyclesNaw_ = 0;
  bool SyclesOpen_ = false;
  bool TimeDown_ = false;
  bool loaded_ = false;
};
