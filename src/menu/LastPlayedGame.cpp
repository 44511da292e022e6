/*
 * Stores currentRoom as soon as the component is created; reading needs no instance, and a result
 * of 0 can mean either level 0 or nothing stored.
 */
#include "menu/LastPlayedGame.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/storage/Settings.h"

namespace {
const platform::Registration<LastPlayedGame> registration("LastPlayedGame", [](auto& t) {
  t.field("currentRoom", &LastPlayedGame::currentRoom);
});
}

void LastPlayedGame::onCreate() {
  engine().settings().setInt(key, currentRoom);
}

int LastPlayedGame::GetLastPlayedGame(platform::Engine& engine) {
  return engine.settings().getInt(key, 0);
}
