#pragma once
// A time-budget level's HUD: the canvas "UI" (with the level music, the in-level controls
// GameUI and the result and time-up screens with their buttons), the timer laid out from its
// text, the pop-ups, the distance bar, the pause button and its pause panel, the hit and
// lost-target notices, and the level's fade cover.

#include <string>
#include <utility>
#include <vector>

#include "Json.h"
#include "names/Scenes.h"

namespace levelgen {

struct HudSetup {
  std::string title;                 // "Level 1"
  std::string scene;                 // restart
  std::string nextScene;             // the result screen's Next
  std::string menuScene;             // the Menu buttons
  glm::vec3 accent{0.35f, 0.9f, 1};  // the distance bar, the clock and the buttons' rims
  int budget = 45;                   // the timer's text before the first tick
  std::string music = "sounds/level_music.wav";  // the level's music loop
  // Lesson steps (seconds shown, text); with any, a lesson overlay "Lesson" (id "lessons").
  std::vector<std::pair<float, std::string>> lessons;
};

// The canvas object. Ids: "ui" (GameUI, music), "stars" (the result's star image), "add0".."add3",
// "del0".."del3".
Json makeHud(const HudSetup& setup);
inline constexpr int kPopUps = 4;

// The scene the levels' Menu buttons load.
inline constexpr std::string_view kMenuScene = names::scene::Menu;

}  // namespace levelgen
