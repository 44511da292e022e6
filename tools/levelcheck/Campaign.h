#pragma once
// The campaign as the scene list describes it: its levels (scenes with a run controller, in the
// menu's catalogue) and the rooms of the room menus, with every key that must agree between
// them, the catalogue and the rating line. Mismatches come back as failure messages naming the
// scene and the key.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace levelcheck {

struct Level {
  std::string scene;
  std::string kind;  // "time" or "reserve"
  std::string distanceKey, starsKey;
  std::string rateKey;  // a room's rate record (rooms only)
  bool room = false;    // a room of a room menu, not a catalogue level
  int index = -1;       // in the catalogue, or among the rooms
  int record = -1;      // i of its records "Level{i+1}D" / "Level{i+1}Stars" (levels only)
};

struct Campaign {
  std::vector<Level> levels;  // catalogue order, then the rooms in room-menu order
  std::vector<std::string> failures;
};

// A JSON file; a file that cannot be read or parsed throws, naming the file.
nlohmann::json readJson(const std::filesystem::path& file);

// Reads `content`/scenes/scenes.json and the scenes it lists.
Campaign readCampaign(const std::filesystem::path& content);

}  // namespace levelcheck
