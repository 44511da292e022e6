#pragma once
// The campaign's later reserve levels, each described as a theme (colours, light, fog, music), a
// pace (speed, how it changes over the course, how fast the reserve drains) and a course: a list
// of moves (a gate, a spinner, a slalom, a guarded cache...) that the builder lays out room by
// room and hands to the reserve level builder.

#include <string>
#include <vector>

#include "Json.h"

namespace levelgen {

struct CampaignScene {
  std::string name;
  Json scene;
};

// "Level10", "Level14", "Level17" and "Level18".
std::vector<CampaignScene> makeCampaignReserveLevels();

}  // namespace levelgen
