#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <exception>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

namespace platform {

void AnimationSystem::add(Animation& player) {
  if (std::find(players_.begin(), players_.end(), &player) == players_.end()) {
    players_.push_back(&player);
  }
}

void AnimationSystem::remove(Animation& player) {
  const auto it = std::find(players_.begin(), players_.end(), &player);
  if (it == players_.end()) return;
  if (animating_) {
    *it = nullptr;  // the loop below is walking the list
  } else {
    players_.erase(it);
  }
}

std::size_t AnimationSystem::playerCount() const {
  return static_cast<std::size_t>(
      std::count_if(players_.begin(), players_.end(), [](Animation* p) { return p != nullptr; }));
}

void AnimationSystem::animate(float dt) {
  animating_ = true;
  // Players may switch objects on and off (and so add or remove players) while they write.
  // Those enabled during this pass are sampled too, at their first frame (their clips are new).
  for (std::size_t i = 0; i < players_.size(); ++i) {
    Animation* player = players_[i];
    if (!player) continue;
    try {
      player->update(dt);
    } catch (const std::exception& e) {
      engine_.log().error("Animation on '" + player->object().name() + "' failed: " + e.what());
    }
  }
  animating_ = false;
  std::erase(players_, nullptr);
}

}  // namespace platform
