/*
 * Assembles a menu whose catalogue, scroll and cover can be stepped frame by frame without content
 * files. The MenuScene constructor installs the sources for templates and scenes and creates the
 * canvas; a test then calls addCover and addCatalogue as needed and advances time with frames. The
 * accessors scroll, tile and viewOf go through the static LevelsGenerator::Instance, so they need
 * addCatalogue first. Finger input is static state too, shared by all fixtures in the process, and
 * is cleared on construction.
 */
#pragma once
// A small "Menu" scene built in code: a canvas tagged "Canvas" (reference 1280 × 720, matched by
// width), the cover, the catalogue of five levels over the scroll hierarchy, the tile template
// "Prefabs/Level tile", and level scenes "Level1".."Level5" that load next to it. Frames run at
// 60 per second.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScrollFixture.h"
#include "course/ScreenBlackoutControl.h"
#include "menu/LevelItem.h"
#include "menu/LevelsGenerator.h"
#include "menu/scroll/LevelsScroll.h"
#include "menu/scroll/ViewAdditionalElements.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiText.h"

namespace menu_test {

// The child names are the contract with the code that fills a tile, so renaming one here breaks
// that lookup. The returned object belongs to the engine, not to the caller.
inline platform::SceneObject* buildTile(platform::Engine& engine, platform::Transform* parent) {
  platform::SceneObject& tile = engine.createObject("Level tile", parent);
  rectOn(tile, {600, 460});
  auto child = [&](const std::string& name) -> platform::SceneObject& {
    platform::SceneObject& c = engine.createObject(name, &tile.transform());
    rectOn(c, {100, 100});
    return c;
  };
  child("Image").addComponent<platform::UiImage>();
  child("Lock").addComponent<platform::UiImage>().sprite = "sprites/lock.svg";
  child("Name").addComponent<platform::UiText>();
  for (int i = 1; i <= 3; ++i) {
    // This sprite name differs from both star sprites of the catalogue, so a star that was never
    // filled in can be told apart from an earned or an empty one.
    child("Star " + std::to_string(i)).addComponent<platform::UiImage>().sprite = "template star";
  }
  return &tile;
}

// The engine is declared first and so destroyed last; the raw pointers below refer to objects it
// owns and must not be used after it.
struct MenuScene {
  platform::Engine engine{quiet()};
  platform::Scene* menu = nullptr;
  platform::SceneObject* canvas = nullptr;
  ScreenBlackoutControl* cover = nullptr;
  std::unique_ptr<ScrollHierarchy> hierarchy;
  std::vector<std::string> sceneNames{"Level1", "Level2", "Level3", "Level4", "Level5"};
  std::vector<std::string> pictures{"sprites/l1.png", "sprites/l2.png", "sprites/l3.png",
                                    "sprites/l4.png", "sprites/l5.png"};

  MenuScene() {
    // This has to be installed before addCatalogue, which builds its tiles at once. An unexpected
    // path throws, so a wrong template name fails the test instead of giving an empty tile.
    engine.setTemplateSource([](platform::Engine& e, const std::string& path,
                                platform::Transform* parent) -> platform::SceneObject* {
      if (path != "Prefabs/Level tile") throw std::runtime_error("no template '" + path + "'");
      return buildTile(e, parent);
    });
    engine.setSceneSource([](platform::Engine& e, platform::Scene& s) {
      // rfind with position 0 is a prefix test: "Level3" matches at 0 and is accepted, while
      // "Rooms" gives npos and throws.
      if (s.name().rfind("Level", 0) != 0) throw std::runtime_error("no scene '" + s.name() + "'");
      e.createObjectIn(s, s.name() + " Camera", nullptr, true);
    });
    menu = &engine.createScene("Menu");
    canvas = &engine.createObject("Menu Canvas");
    canvas->setTag("Canvas");
    auto& c = canvas->addComponent<platform::Canvas>();
    c.referenceResolution = {1280, 720};
    c.matchWidthOrHeight = 0;
    InputReset();
  }
  // These statics outlive a fixture, so a movement or touch left by one test would otherwise
  // scroll the menu of the next.
  static void InputReset() {
    HomeTools::Input::InputHS::DeltaMove = HomeTools::Input::InputHS::TouchPosition = {0, 0};
    HomeTools::Input::InputHS::touchedLastFrame = false;
  }

  platform::Settings& settings() { return engine.settings(); }

  // The cover over the menu, opaque at first and fading in.
  void addCover() {
    platform::SceneObject& o = engine.createObject("Screen Blackout", &canvas->transform());
    rectOn(o, {1280, 720});
    auto& image = o.addComponent<platform::UiImage>();
    image.color = {0, 0, 0, 1};
    // The cover spans the whole canvas, so as a raycast target it would take the touches meant for
    // the tiles under it.
    image.raycastTarget = false;
    auto fader = std::make_unique<ScreenBlackoutControl>();
    fader->speed = 0.2f;
    fader->screen = platform::Ref<platform::UiImage>(image);
    cover = static_cast<ScreenBlackoutControl*>(&o.attach(std::move(fader)));
  }

  // The catalogue: attaching it builds the scroll and the tiles at once.
  LevelsGenerator& addCatalogue(int levels = 5,
                                const std::function<void(LevelsGenerator&)>& edit = {}) {
    // The hierarchy must stand before the catalogue is attached, because attaching builds the
    // scroll on top of it. Pages are 760 units wide here, not the default 300.
    hierarchy = std::make_unique<ScrollHierarchy>(engine, 760.0f, &canvas->transform());
    platform::SceneObject& o = engine.createObject("Levels", &canvas->transform());
    o.addComponent<platform::AudioSource>().playOnAwake = false;
    auto catalogue = std::make_unique<LevelsGenerator>();
    catalogue->resourcesTemplatePath = "Prefabs/Level tile";
    // The four lists grow together, so index i describes one level in each: i = 0 gives "Level1",
    // "Level 1", its picture and the key "Level1Stars". `levels` must not exceed 5, the size of
    // the name and picture lists, which are indexed unchecked.
    for (int i = 0; i < levels; ++i) {
      catalogue->sceneNames.push_back(sceneNames[static_cast<std::size_t>(i)]);
      catalogue->publicNames.push_back("Level " + std::to_string(i + 1));
      catalogue->levelImages.push_back(pictures[static_cast<std::size_t>(i)]);
      catalogue->starsKeys.push_back("Level" + std::to_string(i + 1) + "Stars");
    }
    catalogue->activeStar = "sprites/star.svg";
    catalogue->passiveStar = "sprites/star_empty.svg";
    // The edit runs after the defaults and before the attach, the last moment at which a changed
    // field still affects the tiles being built.
    if (edit) edit(*catalogue);
    return static_cast<LevelsGenerator&>(o.attach(std::move(catalogue)));
  }

  Updated::Scripts::Menu::ScrollComponents::LevelsScroll& scroll() {
    return *LevelsGenerator::Instance.get()
                ->object()
                .getComponent<Updated::Scripts::Menu::ScrollComponents::LevelsScroll>();
  }
  // Goes from the page's graph item to its adapter and from there to the level tile. The cast is
  // unchecked and relies on the catalogue giving each page a ViewAdditionalElements.
  LevelItem& tile(int i) {
    auto& additional =
        static_cast<Updated::Scripts::Menu::ScrollComponents::ViewAdditionalElements&>(
            scroll().MainLoop()->GraphItems()[static_cast<std::size_t>(i)]->ViewAdditional());
    return *additional.Room();
  }
  platform::UiRect& viewOf(int i) { return *scroll().MainLoop()->ViewLine().View(i).Rect(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  // Until the cover has cleared.
  void waitForClearCover() {
    // Gives up after 200 frames, about 3.3 s, without failing, and returns at once when no cover
    // was added.
    for (int i = 0; i < 200 && cover && cover->Visible(); ++i) frames(1);
  }
};

}  // namespace menu_test
