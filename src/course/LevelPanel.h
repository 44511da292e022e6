#pragma once
// What the pause and finish panels of a reserve level share: opening dims the level, slows the
// camera to a third while the panel fades in, and once it is fully shown switches the flight and
// the reserve off; closing reverses it. The panel settles from 1.2 times its size and 30 units
// below into place as it comes into view; the restart close shrinks it to 0.8 and lifts it away.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

class CameraAnimation;
class SystemKilling;

class LevelPanel : public platform::Behaviour {
 public:
  // Level data.
  platform::Ref<platform::UiImage> background;   // enabled on open, disabled once closed
  platform::Ref<platform::UiRect> panel;         // the body; active when the panel is created
  platform::Ref<platform::AudioSource> audio;    // open and close sound
  platform::Ref<platform::UiImage> pauseButton;  // its alpha is 1 - the panel's
  std::vector<platform::Ref<platform::Graphic>> handlers;  // catch taps only while open
  platform::Ref<platform::AudioSource> music;              // the level music
  platform::Ref<platform::SceneObject> screenBlocker;      // on while open

  void Open();
  void Close();
  // The dimmer's callback after a close: backdrop off, panel body off.
  void DeactivateAfterClose();
  void SetAlpha(float alpha);

  // Run state.
  float currentAlpha = 0;
  float targetAlpha = 0;
  bool active = false;
  bool reloadCloseEnabled = false;
  bool activateOnce = true;  // the panel may be opened (true) or closed (false)

 protected:
  void onCreate() override;
  void onUpdate() override;

  // The pause panel gives the flight and the reserve back on close; after the finish line the
  // run stays ended, so the finish panel does not.
  virtual bool resumesRunOnClose() const = 0;
  // Hooks for the pause panel's music (stopped while fully shown, back on close).
  virtual void fullyOpened() {}
  virtual void closing() {}
  void setHandlersCatchTaps(bool catchTaps);
  void startFade(float target);

  CameraAnimation* flight();
  SystemKilling* reserve();

 private:
  std::vector<platform::Ref<platform::Graphic>> panelElements;
  platform::Ref<CameraAnimation> CameraAnimation_;
  platform::Ref<SystemKilling> SystemKilling_;
  bool closeWithoutDimmer_ = false;
};

// Registers the fields both panels have.
template <class Builder>
void describeLevelPanelFields(Builder& t) {
  t.field("background", &LevelPanel::background);
  t.field("panel", &LevelPanel::panel);
  t.field("audio", &LevelPanel::audio);
  t.field("pauseButton", &LevelPanel::pauseButton);
  t.field("handlers", &LevelPanel::handlers);
  t.field("music", &LevelPanel::music);
  t.field("screenBlocker", &LevelPanel::screenBlocker);
  t.state("currentAlpha", &LevelPanel::currentAlpha);
  t.state("targetAlpha", &LevelPanel::targetAlpha);
  t.state("active", &LevelPanel::active);
  t.state("reloadCloseEnabled", &LevelPanel::reloadCloseEnabled);
  t.state("activateOnce", &LevelPanel::activateOnce);
  t.operation("Open", &LevelPanel::Open);
  t.operation("Close", &LevelPanel::Close);
  t.operation("DeactivateAfterClose", &LevelPanel::DeactivateAfterClose);
  t.operation("SetAlpha", &LevelPanel::SetAlpha);
}
