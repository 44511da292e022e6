#pragma once
// The controls of a time-budget level, on "UI" (with its animation player and the level music):
// pause (slows the music, then freezes the level), continue (unfreezes and brings the music's
// pitch back), restart, next level and menu (each plays its clip and loads a scene after a short
// delay). Pausing needs more than 2 seconds of budget and freezes only before the last 10 units.

#include <memory>
#include <string>

#include "platform/audio/AudioClipResources.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class BaseSystem;

class GameUI : public platform::Behaviour {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  std::string Scene_is;  // restart
  std::string Next_is;   // next level
  std::string Menu_is;   // menu
  Clip To_pause;
  Clip To_from_pause;

  platform::Ref<platform::AudioSource> WithSound;      // slowed on pause (this object's source)
  platform::Ref<platform::AudioSource> PlayComponent;  // plays the control sounds ("Pause")
  platform::Ref<BaseSystem> GetEnergy;
  float pitchSaver = 1;

  void Pause();
  void Continue();
  void Reset();
  void fReset();
  void Next();
  void Menu();
  void fMenu();
  void NeedReset();

  // The level is frozen by this control (set when the pause completes, cleared by Continue).
  bool frozen() const { return frozen_; }

 protected:
  void onStart() override;

 private:
  platform::Routine pauseRoutine();
  platform::Routine continueRoutine();
  platform::Routine leaveRoutine(std::string clip, float wait, std::string scene);
  void leave(const char* clip, float wait, const std::string& scene);
  void playClip(const char* name);
  void playSound(const Clip& clip, bool faster);

  platform::RoutineHandle pause_, continue_;
  bool frozen_ = false;
};
