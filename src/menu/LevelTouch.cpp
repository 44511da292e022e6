/*
 * Judges a press by time and by distance, then starts the room. onPressed opens a window by
 * setting CanGo, PressWindow closes it after LimitedTime, and onDragged records the farthest
 * distance meanwhile. onReleased accepts the tap only if the window is still open and the distance
 * stayed under the limit. LoadRoom then plays the effects and leaves the scene a second later.
 */
#include "menu/LevelTouch.h"

#include <charconv>
#include <string>

#include "course/SceneExit.h"
#include "menu/Rooms.h"
#include "menu/UIofMenu.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {
const platform::Registration<LevelTouch> registration("LevelTouch", [](auto& t) {
  t.field("savedComponent", &LevelTouch::savedComponent);
  t.field("LimitedTime", &LevelTouch::LimitedTime);
  t.field("LimitedScreenPercent", &LevelTouch::LimitedScreenPercent);
  t.state("CanGo", &LevelTouch::CanGo);
  t.state("StartCan", &LevelTouch::StartCan);
  t.state("MaxMagnitude", &LevelTouch::MaxMagnitude);
});

constexpr std::string_view kMenuObject = "UI";
}  // namespace

std::optional<int> LevelTouch::roomIndex(const std::string& name, int roomCount) {
  if (name.empty()) return std::nullopt;
  int value = -1;
  const char* end = name.data() + name.size();
  auto [last, error] = std::from_chars(name.data(), end, value);
  // from_chars stops at the first character it cannot use, so comparing last with end rejects
  // "12a". Overflow sets the error, "-1" parses but is negative, and with 8 rooms "7" is accepted
  // while "8" is not.
  if (error != std::errc() || last != end || value < 0 || value >= roomCount) return std::nullopt;
  return value;
}

void LevelTouch::onStart() {
  // Turns the share into pixels in place, so it must run once only: 0.05 on a screen 1080 wide
  // becomes 54.
  LimitedScreenPercent *= static_cast<float>(engine().screenSize().x);
  if (platform::SceneObject* ui = engine().find(kMenuObject))
    savedComponent = ui->getComponent<UIofMenu>();
  startRoutine(Arm(), "Arm");
}

platform::Routine LevelTouch::Arm() {
  co_await platform::waitSeconds(3);
  StartCan = true;
}

void LevelTouch::onPressed(const glm::vec2& pixel) {
  pressed_ = true;
  MaxMagnitude = 0;
  // CanGo is granted only at the moment of pressing, so a press begun before arming does not
  // become valid while it is held.
  if (StartCan) CanGo = true;
  TouchedPos = pixel;
  // The previous press's timer must go first, or it would close this window early. With presses at
  // 0 and 0.2 s and a limit of 0.3 s, the second would get only 0.1 s.
  stopRoutine(window_);
  window_ = startRoutine(PressWindow(), "PressWindow");
}

platform::Routine LevelTouch::PressWindow() {
  co_await platform::waitSeconds(LimitedTime);
  CanGo = false;
}

void LevelTouch::onDragged(const glm::vec2& pixel) {
  if (!CanGo) return;
  const float m = glm::length(pixel - TouchedPos);
  // The maximum is kept, so wandering off and coming back still counts as a drag.
  if (m > MaxMagnitude) MaxMagnitude = m;
}

void LevelTouch::onReleased(const glm::vec2& pixel) {
  if (!pressed_) return;
  pressed_ = false;
  // The release point counts too, as the pointer may have moved since the last drag event.
  onDragged(pixel);
  if (!(LimitedScreenPercent > MaxMagnitude && CanGo)) return;
  CanGo = false;
  UIofMenu* menu = savedComponent.get();
  if (!menu) return;
  platform::SceneObject* group = object().parent();
  const auto index =
      roomIndex(group ? group->name() : std::string(), static_cast<int>(menu->Levels.size()));
  // Covers both a parent name that gives no valid index and an empty entry in Levels.
  if (!index || !menu->Levels[*index]) {
    engine().log().warning("LevelTouch on '" + object().name() +
                           "': its parent's name is not a room index of the menu");
    return;
  }
  if (menu->buttonOfLevel) return;  // a room is already starting
  // The flag lives on the menu, so it also blocks the other tap objects that share this menu. It
  // is not cleared here.
  menu->buttonOfLevel = true;
  startRoutine(LoadRoom(*index), "LoadRoom");
}

platform::Routine LevelTouch::LoadRoom(int index) {
  if (UIofMenu* menu = savedComponent.get()) {
    if (auto* player = menu->object().getComponent<platform::Animation>())
      player->play("LoadScreen");
  }
  if (auto* source = object().getComponent<platform::AudioSource>()) source->play();
  co_await platform::waitSeconds(1);
  // Fetched again, and the index checked again, because the menu may have changed or gone during
  // the wait.
  UIofMenu* menu = savedComponent.get();
  Rooms* room =
      menu && index < static_cast<int>(menu->Levels.size()) ? menu->Levels[index].get() : nullptr;
  if (room) leaveSceneFor(engine(), room->SceneName, "LevelTouch on " + object().name());
}
