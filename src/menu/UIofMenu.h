#pragma once
// The room menu's controller on "UI": rooms locked until the room before them has a rate record,
// their stars, the distance flown over the rooms of both modes, the rate-us reminder counted over
// menu starts, the global sound switch with its animated button, the change to the other mode's
// menu, exit and the social links.

#include <string>
#include <vector>

#include "menu/Rooms.h"
#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderFieldTraits.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

class UIofMenu : public platform::Behaviour {
 public:
  platform::PicturePath Stars_1, Stars_2, Stars_3;
  std::vector<platform::Ref<Rooms>> Levels;
  std::string NameOfModeN;
  std::string SoundOn, SoundOff;  // UI sprites: the two faces of the sound button
  platform::Ref<platform::UiImage> P1, P2;
  bool SoundAnimController = true;
  bool soundAccess = true;
  platform::Ref<platform::Animation> SoundParent;
  platform::Ref<platform::UiText> DistanceText;
  bool ResetOfSaves = false;
  bool buttonOfLevel = false;
  platform::Ref<platform::SceneObject> RateImage;
  platform::Ref<platform::UiImage> ImageMove;

  void SoundButton();
  void RateGame(std::string LinkToSite);
  void RateLater();
  void ChangeModeButton();
  void ExitButton();
  void Social();
  void SocialVelmora(std::string LinkToSite);
  void SocialYoutube(std::string LinkToSite);
  void SocialInstagram(std::string LinkToSite);

  // The stars picture of a rate record (strictly above 0.8: three, above 0.4: two, else one).
  const platform::PicturePath& starsFor(float rate) const;
  platform::Routine SoundSwitch();
  platform::Routine ChangeMode();

 protected:
  void onStart() override;

 private:
  void countStart();
  int showRooms();
  void applySound();
  void hideReminder();
  void openLink(const std::string& url);
};
