/*
 * Draws a random clip from the list that matches the strength of vertical gravity and plays it
 * through the object's own audio source.
 */
#include "run/BreakSound.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "run/PlayOnce.h"

void playBreakSound(platform::SceneObject& object,
                    const std::vector<std::shared_ptr<const platform::AudioClip>>& withGravity,
                    const std::vector<std::shared_ptr<const platform::AudioClip>>& noGravity) {
  platform::Engine& e = object.engine();
  const float g = platform::PhysicsWorld::of(e).gravity().y;
  const std::vector<std::shared_ptr<const platform::AudioClip>>* list = nullptr;
  // A gravity of -9.8 picks withGravity, 0.5 picks noGravity.
  if (g > 1 || g < -1) list = &withGravity;
  if (g > -1 && g < 1) list = &noGravity;
  // An empty list has no index to draw.
  if (!list || list->empty()) return;
  const int n = static_cast<int>(list->size());
  playOnce(audioSourceOf(&object), (*list)[static_cast<std::size_t>(e.random().range(0, n))]);
}
