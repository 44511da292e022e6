/*
 * Gathers finished scene trees with their file names into one list. The menu's name is handed to
 * the splash as the scene to open next, and the rooms of the plain mode come before those of the X
 * mode.
 */
#include "RoomsScenes.h"

#include "Carousel.h"
#include "MenuCatalogue.h"
#include "RoomsLevels.h"
#include "RoomsMenu.h"
#include "Splash.h"
#include "names/Scenes.h"

namespace levelgen {

std::vector<SceneFile> makeScreenScenes() {
  std::vector<SceneFile> out;
  out.push_back({std::string(names::scene::Splash), makeSplash(std::string(names::scene::Menu))});
  out.push_back({std::string(names::scene::Rooms), makeRoomMenu(false)});
  out.push_back({std::string(names::scene::RoomsX), makeRoomMenu(true)});
  for (bool xMode : {false, true}) {
    for (int i = 0; i < kRoomsPerMode; ++i)
      out.push_back({names::scene::room(i, xMode), makeRoomLevel(i, xMode)});
  }
  out.push_back({std::string(names::scene::Carousel), makeCarousel(menuCatalogue())});
  return out;
}

}  // namespace levelgen
