#pragma once
// The reserve levels' templates: the hazards (tagged "Badly": flying into one cuts the reserve
// and costs a hit; a tap throws it aside and it shrinks away) and the two pick-ups (a sealed
// capsule that refills the reserve once tapped open, and a ring that refills it as the camera
// flies through).

#include <vector>

#include "Json.h"
#include "Templates.h"

namespace levelgen {

// Reserve points given by each pick-up.
inline constexpr int kCapsuleReserve = 25;

std::vector<TemplateFile> makeReserveTemplates();

// A particle system of the reserve levels' effects. Values are JSON so a whole number stays a
// whole number in the content; `gravity` and `bursts` are written only when set.
struct Sparks {
  bool looping = false;
  Json duration, lifetime, speed, size;
  Json color;
  Json gravity = nullptr;
  Json emissionRate = 0;
  Json bursts = nullptr;  // [{time, count}, ...]
  Json maxParticles, coneAngle, shapeRadius;
  Json sizeAtEnd = 0.2;
};
Json sparks(const Sparks& s);
// An audio source with a clip.
Json clipSource(const std::string& clip, bool playOnAwake);

// Placements: `camera` is the id of the camera object the pick-ups refill. `throwX` is the side
// a tapped hazard is thrown to (-1 left, +1 right).
Json spikeBlock(const std::string& id, const glm::vec3& position, float throwX, float size);
Json spikeBar(const std::string& id, const glm::vec3& position, float throwX, float spin);
Json reserveCapsule(const std::string& id, const glm::vec3& position, const std::string& camera);
Json reserveRing(const std::string& id, const glm::vec3& position, const std::string& camera,
                 int reserve);

}  // namespace levelgen
