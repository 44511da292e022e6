#include "RoomsScenes.h"

#include "Carousel.h"
#include "RoomsMenu.h"
#include "Splash.h"
#include "names/Scenes.h"

namespace levelgen {

std::vector<SceneFile> makeScreenScenes() {
  std::vector<SceneFile> out;
  out.push_back({std::string(names::scene::Splash), makeSplash(std::string(names::scene::Menu))});
  out.push_back({std::string(names::scene::Rooms), makeRoomMenu(false)});
  out.push_back({std::string(names::scene::RoomsX), makeRoomMenu(true)});
  // The carousel shows the catalogue's levels that exist so far.
  out.push_back(
      {std::string(names::scene::Carousel), makeCarousel({names::scene::level(0)}, {"Level 1"})});
  return out;
}

}  // namespace levelgen
