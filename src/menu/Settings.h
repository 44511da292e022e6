#pragma once
// The menu's settings panel, one class in two roles chosen per object. The panel button
// (ThisRuleSetting) slides the panel open and shut with its own and its two bars' clips, ignoring
// presses while a slide runs. The graphics-quality button (ThisSettingGraphics) cycles the
// quality level 1 → 2 → 3 → 1: its face fades out, the level and face switch and are stored under
// "GraphicsSave", and the face fades back in.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"

class Settings : public platform::Behaviour {
 public:
  bool ThisRuleSetting = false;
  std::vector<platform::Ref<platform::SceneObject>> BarsArray;  // two bars, each with a player
  std::vector<std::string> SettAnim;  // the button's clips: [0] opening, [1] closing
  std::vector<std::string> BarAnim;   // the bars' clips; [0]'s length is the slide's lock time
  int NonTapTap = 1;                  // 1 closed, 2 opening, −1 open, −2 closing

  bool ThisSettingGraphics = false;
  std::vector<std::string> SpriteArray;  // the button's face for quality 1, 2, 3
  platform::Ref<platform::UiImage> Face;
  int GraphicsSave = 0;
  int MiniBat = 0;  // 0 idle; 1, 2, 3 fading out from that level; 11, 22, 33 fading back in

  void QualitySett();
  void OnDown();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  platform::Routine resetLock();
  // Switches to `level` (quality, face, stored value).
  void switchTo(int level);
  void playOn(platform::SceneObject* object, std::size_t clip,
              const std::vector<std::string>& clips);
  float lockSeconds() const;
  // One fade step of the face; true when it has reached the end of the fade.
  bool fadeFace(float step);
};
