#pragma once
// The levels the menu offers, in catalogue order: one line per level that levelgen writes. A
// level keeps the records of its agreed index i ("Level{i+1}D", "Level{i+1}Stars"); its tile's
// place in the menu is its position in this list, which is also what the level records as the
// last played one (so the menu opens on its page).

#include <string>
#include <string_view>
#include <vector>

#include "Json.h"

namespace levelgen {

struct CatalogueLevel {
  std::string scene;       // the scene loaded by its tile
  int index = 0;           // the agreed index of its records
  std::string publicName;  // shown on the tile and on the loading cover
};

std::vector<CatalogueLevel> menuCatalogue();

// The level's position in the catalogue (its page); throws for a level the menu does not list.
int cataloguePosition(std::string_view scene);

// The tile picture of a level, rendered from the level itself by tools/levelshot.
std::string levelPicture(const std::string& scene);

// The object each level scene holds so that the menu opens on its page next time.
Json lastPlayedGame(std::string_view scene);

}  // namespace levelgen
