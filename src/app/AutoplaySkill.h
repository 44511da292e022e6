#pragma once
// How well the autoplay player plays: 1 is the best player, lower values a weaker human. Every
// weakness scales smoothly with the lack of skill (1 − skill): a reaction delay before a target
// chosen (or a shot seen to miss) is tapped, an aim error that grows with the target's distance
// and its speed across the screen, a share of targets never noticed (more of them towards the
// screen's edges), a longer shortest time between two taps, and a hastier judgement of
// obstacles (shot earlier, and now and then one that is not in the way). The draws come from the
// skill's own generator seeded by the run's seed, so a run is the same for the same seed, and at
// skill 1 nothing is drawn at all.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Random.h"

namespace app {

class AutoplaySkill {
 public:
  AutoplaySkill() = default;  // the best player
  AutoplaySkill(double skill, std::uint64_t seed);

  double level() const { return skill_; }

  // Game seconds from choosing a target (or seeing a shot at it miss) to the tap.
  double reactionDelay();
  // The shortest time between two taps (game seconds); a quick finger even at skill 1.
  double tapInterval() const { return kFastestTap + kSlowerTap * lack_; }
  // Decided once, when a target is first seen at `pixel`: it goes unnoticed for good.
  bool overlooks(const glm::vec2& pixel, const glm::ivec2& screen);
  // Where the finger lands off the aimed pixel, for a target `distance` world units away that
  // moves `pixelsPerSecond` across the screen.
  glm::vec2 aimError(float distance, float pixelsPerSecond);
  // How long before an obstacle reaches the camera the player shoots it out of the way: late
  // enough that a swinging one has shown where it goes, early enough for the blast to clear it.
  double threatLead() const { return kBestLead + kHastyLead * lack_; }
  // Decided once per obstacle near the flight but not in its way: shot anyway, to be safe.
  bool shootsNearMiss();

  static constexpr double kFastestTap = 0.1;
  static constexpr double kSlowerTap = 0.4;
  static constexpr double kWorstReaction = 0.8;  // the mean at skill 0
  static constexpr double kBestLead = 0.9;
  static constexpr double kHastyLead = 1.2;
  // The weakness at skill 0.4; it goes with the square root of (1 − skill).
  static constexpr double kLackAt04 = 0.6;

 private:
  double skill_ = 1;
  float lack_ = 0;
  platform::Random random_;
};

}  // namespace app
