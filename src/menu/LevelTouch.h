#pragma once
// On a room's tap object in a room menu: a press that is released within `LimitedTime` seconds
// and never wanders `LimitedScreenPercent` of the screen width from where it went down starts the
// room. The room's index is the name of this object's parent. Disarmed for the first 3 s.

#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class UIofMenu;

class LevelTouch : public platform::Behaviour {
 public:
  platform::Ref<UIofMenu> savedComponent;
  float LimitedTime = 0.3f;
  float LimitedScreenPercent = 0.05f;  // of the screen width; pixels after start-up
  bool CanGo = false;
  bool StartCan = false;
  glm::vec2 TouchedPos{0.0f};
  float MaxMagnitude = 0;

  // The room index a group name stands for: a whole non-negative decimal number below
  // `roomCount`, else none.
  static std::optional<int> roomIndex(const std::string& name, int roomCount);

  void onPressed(const glm::vec2& pixel) override;
  void onDragged(const glm::vec2& pixel) override;
  void onReleased(const glm::vec2& pixel) override;

  platform::Routine Arm();
  platform::Routine PressWindow();
  platform::Routine LoadRoom(int index);

 protected:
  void onStart() override;

 private:
  platform::RoutineHandle window_;
  bool pressed_ = false;
};
