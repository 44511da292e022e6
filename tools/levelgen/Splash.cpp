/*
 * Assembles the splash scene as one tree: a camera, a canvas with the backdrop, emblem and title,
 * and an object whose View component is given the emblem and the name of the next scene.
 */
#include "Splash.h"

#include "RoomsUi.h"

namespace levelgen {

Json makeSplash(const std::string& nextScene) {
  Json scene = Json::object();
  scene["comment"] =
      "The splash screen (written by tools/levelgen): the emblem and the title, then the next "
      "scene.";
  Json objects = Json::array();
  objects.push_back(plainCamera("Splash Camera", {0, 0, -10}, rgba(0.01f, 0.015f, 0.03f)));
  Json canvas = screenCanvas("Canvas");
  Json backdrop = object("Backdrop");
  add(backdrop, fullScreen());
  add(backdrop, uiImage(rgba(0.03f, 0.06f, 0.11f)));
  // The splash picture that fades.
  Json emblem = object("Emblem", "emblem");
  add(emblem, uiRect({0.5f, 0.5f}, {0, 40}, {300, 300}));
  add(emblem, uiImage(rgba(1, 1, 1), "sprites/splash_emblem.svg"));
  child(backdrop, emblem);
  child(canvas, backdrop);
  Json title = object("Title");
  add(title, uiRect({0.5f, 0.5f}, {0, -165}, {900, 80}));
  // The title starts at alpha 0, the value of the clip's first key, so it cannot flash up before
  // the fade begins.
  Json t = uiText("SHARDLINE", 56, rgba(0.9f, 0.97f, 1, 0));
  add(title, t);
  Json fade = player({"Splash Title"});
  // Must match the clip name written by makeScreenClips.
  fade["clip"] = "Splash Title";
  fade["playAutomatically"] = true;
  add(title, fade);
  child(canvas, title);
  objects.push_back(canvas);
  Json splash = object("Splash");
  Json view = component("View");
  // This is the id given to the Emblem object above, not its name.
  view["view"] = "emblem";
  view["NameOfNextScene"] = nextScene;
  add(splash, view);
  objects.push_back(splash);
  scene["objects"] = objects;
  return scene;
}

}  // namespace levelgen
