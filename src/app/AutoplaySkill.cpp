#include "app/AutoplaySkill.h"

#include <algorithm>
#include <cmath>

namespace app {

AutoplaySkill::AutoplaySkill(double skill, std::uint64_t seed)
    : skill_(std::clamp(skill, 0.0, 1.0)),
      // Weaknesses grow fastest just below the best player: 0.7 is clearly weaker than 1, while
      // 0.4 is as weak as at an even scale.
      lack_(static_cast<float>(std::sqrt(kLackAt04 * (1.0 - skill_)))),
      // Its own sequence, so a weaker player leaves the game's random numbers alone.
      random_(seed ^ 0x5eed5c111ULL) {}

double AutoplaySkill::reactionDelay() {
  if (lack_ <= 0) return 0;
  return kWorstReaction * lack_ * random_.range(0.6f, 1.4f);
}

bool AutoplaySkill::overlooks(const glm::vec2& pixel, const glm::ivec2& screen) {
  if (lack_ <= 0) return false;
  // 0 at the centre, 1 at an edge.
  const glm::vec2 half = glm::vec2(screen) * 0.5f;
  const glm::vec2 off = glm::abs(pixel - half) / glm::max(half, glm::vec2(1.0f));
  const float edge = std::min(1.0f, std::max(off.x, off.y));
  return random_.value() < lack_ * (0.12f + 0.8f * edge * edge);
}

glm::vec2 AutoplaySkill::aimError(float distance, float pixelsPerSecond) {
  if (lack_ <= 0) return glm::vec2(0.0f);
  const float sigma = lack_ * (4.0f + 1.1f * distance + 0.08f * pixelsPerSecond);
  // A normal spread (Box-Muller) in a random direction.
  const float u = std::max(random_.value(), 1e-6f);
  const float radius = sigma * std::sqrt(-2.0f * std::log(u));
  const float angle = random_.range(0.0f, 6.2831853f);
  return radius * glm::vec2(std::cos(angle), std::sin(angle));
}

bool AutoplaySkill::shootsNearMiss() {
  if (lack_ <= 0) return false;
  return random_.value() < 0.6f * lack_;
}

}  // namespace app
