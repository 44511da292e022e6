#pragma once
// The campaign's time-budget levels after Level2: each one a design (a theme of colours, light,
// fog, shell and music; a pace of speeds, budget and costs; and its own list of rooms), built by
// one assembler from the rooms of CampaignTBRooms.

#include <string>
#include <vector>

#include "Json.h"

namespace levelgen {

struct CampaignTBScene {
  std::string name;
  Json tree;
};

// Every campaign time-budget level, in catalogue order.
std::vector<CampaignTBScene> makeCampaignTBLevels();

}  // namespace levelgen
