#pragma once
// A next or previous button of the room carousel, tapped as a 3D object. The holder's Base
// (`ObjectAssemble`) keeps the index of the room in front; a tap slides the pages one room on
// (wrapping), moves the position indicator and animates the medal of the new room in front (a
// room whose medal key is "Non" hides the medal).

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

class Base : public platform::Behaviour {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  int AssembleInt = 0;
  platform::Ref<platform::SceneObject> ObjectAssemble;
  bool TapUp = false;
  bool TapDown = false;
  bool NoLooper = true;
  std::vector<platform::Ref<platform::UiRect>> Rooms;
  std::string aRight1, aRight2, aLeft1, aLeft2;  // slide clips on the room pages
  Clip SoundL, SoundR;
  std::vector<std::string> StarsRe;  // per room: its medal key, or "Non"
  platform::Ref<platform::UiImage> Med;
  std::vector<std::string> MedSprites;  // medal pictures by stored medal value
  int ThisMed = 0;
  platform::Ref<platform::UiImage> PontWay;
  platform::Ref<platform::SceneObject> WayObject;

  static constexpr std::string_view kNoMedal = "Non";

  void AssembleFA();
  void AssembleFD();
  void onTapped() override;

  platform::Routine NextSlide();
  platform::Routine PreviousSlide();
  int medalAnimation() const { return ThisMedReset_; }

 protected:
  void onStart() override;
  void onFixedUpdate() override;

 private:
  int roomCount() const { return static_cast<int>(Rooms.size()); }
  void playOnPage(int index, const std::string& clip);
  void showRoomInFront();
  Base* holder() const;

  int ThisMedReset_ = 0;  // 0 idle, 1 hide then show, 2 show, -1 hide only
};
