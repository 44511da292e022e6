#pragma once
// Placed in each level scene: records the level's catalogue index as the last played level, so
// the menu opens on its page next time.

#include <string_view>

#include "names/SaveKeys.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Engine;
}

class LastPlayedGame : public platform::Behaviour {
 public:
  static constexpr std::string_view key = names::key::LastPlayedRoom;
  int currentRoom = 0;  // the level's index in the catalogue

  // The stored last played level (0 when none was stored).
  static int GetLastPlayedGame(platform::Engine& engine);

 protected:
  void onCreate() override;
};
