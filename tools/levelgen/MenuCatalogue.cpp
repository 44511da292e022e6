/*
 * Keeps the ordered list of levels that the menu and the level scenes share. The list is built
 * afresh on each call, and a scene's place in it comes from a linear search by name.
 * lastPlayedGame stores that place, so it fails with the search's exception when the scene is not
 * listed.
 */
#include "MenuCatalogue.h"

#include <stdexcept>

#include "names/Scenes.h"

namespace levelgen {

std::vector<CatalogueLevel> menuCatalogue() {
  // The order of the entries sets the menu pages, while the second value selects the saved
  // records. The two agree in this list but are not interchangeable: moving an entry changes its
  // page, and its index has to stay as it was or the level would show another level's stars.
  return {
      {std::string(names::scene::Level1), 0, "Level 1"},
      {std::string(names::scene::Level2), 1, "Level 2"},
      {std::string(names::scene::Level3), 2, "Level 3"},
      {std::string(names::scene::Level4), 3, "Level 4"},
      {std::string(names::scene::Level5), 4, "Glasshouse"},
      {std::string(names::scene::Level6), 5, "Aqueduct"},
      {std::string(names::scene::Level7), 6, "Foundry"},
      {std::string(names::scene::Level8), 7, "Pod Orchard"},
      {std::string(names::scene::Level9), 8, "Rope Works"},
      {std::string(names::scene::Level10), 9, "Verdigris"},
      {std::string(names::scene::Level11), 10, "Depot"},
      {std::string(names::scene::Level12), 11, "Neon Spiral"},
      {std::string(names::scene::Level13), 12, "Night Market"},
      {std::string(names::scene::Level14), 13, "Reactor"},
      {std::string(names::scene::Level15), 14, "Glacier"},
      {std::string(names::scene::Level16), 15, "Red Core"},
      {std::string(names::scene::Level17), 16, "Crimson Run"},
      {std::string(names::scene::Level18), 17, "Solar Core"},
  };
}

int cataloguePosition(std::string_view scene) {
  const auto levels = menuCatalogue();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].scene == scene) return static_cast<int>(i);
  }
  throw std::invalid_argument("the menu's catalogue has no level '" + std::string(scene) + "'");
}

std::string levelPicture(const std::string& scene) {
  return "sprites/levels/" + scene + ".png";
}

Json lastPlayedGame(std::string_view scene) {
  Json o = object("Last Played Game");
  Json c = component("LastPlayedGame");
  c["currentRoom"] = cataloguePosition(scene);
  add(o, c);
  return o;
}

}  // namespace levelgen
