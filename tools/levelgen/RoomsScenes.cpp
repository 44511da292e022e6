#include "RoomsScenes.h"

#include "Carousel.h"
#include "MenuCatalogue.h"
#include "Splash.h"
#include "names/Scenes.h"

namespace levelgen {

std::vector<SceneFile> makeScreenScenes() {
  std::vector<SceneFile> out;
  out.push_back({std::string(names::scene::Splash), makeSplash(std::string(names::scene::Menu))});
  out.push_back({std::string(names::scene::Carousel), makeCarousel(menuCatalogue())});
  return out;
}

}  // namespace levelgen
