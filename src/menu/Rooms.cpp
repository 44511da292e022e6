/*
 * Registers the room component with its scene name and three sprite references; it runs no logic
 * itself.
 */
#include "menu/Rooms.h"

#include "platform/core/ComponentRegistry.h"

namespace {
const platform::Registration<Rooms> registration("Rooms", [](auto& t) {
  t.field("SceneName", &Rooms::SceneName);
  t.field("StarsOnLevel", &Rooms::StarsOnLevel);
  t.field("LevelImage", &Rooms::LevelImage);
  t.field("GlowImage", &Rooms::GlowImage);
});
}  // namespace
