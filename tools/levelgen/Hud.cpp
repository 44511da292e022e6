/*
 * Builds the whole in-level interface as one JSON tree under a canvas. makeHud() puts the shared
 * components on the canvas, then adds the timer, the pop-ups, the progress bar and the pause
 * button, and last the panels that cover them. The order of the children matters, because later
 * ones are drawn over earlier ones. Many parts start inactive or with an alpha of 0 and are
 * brought in by clips, which the animation players list by name. Buttons reach the game through
 * operation names sent to the GameUI component on "ui".
 */
#include "Hud.h"

#include "HudParts.h"

#include <vector>

#include "names/SaveKeys.h"

namespace levelgen {

namespace {

Json color(const glm::vec3& c, float a = 1) {
  return rgba(c.x, c.y, c.z, a);
}

// The icon, the seconds and the tenths share the timer's centre as their anchor, each with its
// pivot on its left edge; TimerLayout places them side by side from the texts' widths.
Json timer(const HudSetup& setup) {
  // The pivot is at the top edge, so the scale makes the timer grow downwards: from 10 below the
  // screen's top, 30 units times 2.1 end at 73. The lost-pyramide icon starts at 96, clear of it.
  Json t = object("Timer", "timer");
  t["scale"] = vec(glm::vec3(2.1f, 2.1f, 1));
  add(t, rect({0.5f, 1}, {0.5f, 1}, {0, -10}, {92, 30}));
  Json layout = component("TimerLayout");
  layout["seconds"] = "time s";
  layout["tenths"] = "time ms";
  layout["icon"] = "clock";
  layout["backdrop"] = "time element";
  add(t, layout);
  // The glow is 104 by 40 against the 92 by 30 backdrop, and it comes first, so it lies behind and
  // shows as a rim 6 wide at the sides and 5 above and below.
  Json glow = object("Energy Less");
  add(glow, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {104, 40}));
  add(glow, image(rgba(1, 0.2f, 0.15f, 0), "", 14));
  add(glow, player({"UI Energy less", "UI Energy upless"}));
  child(t, glow);
  Json element = object("Time Element", "time element");
  add(element, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {92, 30}));
  add(element, image(rgba(0.04f, 0.07f, 0.12f, 0.72f), "", 10));
  add(element, player({"UI Energy add", "UI Energy del"}));
  child(t, element);
  Json icon = object("Clock", "clock");
  add(icon, rect({0.5f, 0.5f}, {0, 0.5f}, {-40, 0}, {18, 18}));
  add(icon, image(color(setup.accent, 0.95f), "sprites/clock.svg"));
  child(t, icon);
  Json seconds = object("Time Info s", "time s");
  add(seconds, rect({0.5f, 0.5f}, {0, 0.5f}, {-19, 1}, {60, 30}));
  Json digits = text(std::to_string(setup.budget), 24, rgba(1, 1, 1), "middleLeft");
  // Without wrapping, a long number stays on one line even if it is wider than its box.
  digits["wrap"] = false;
  add(seconds, digits);
  add(seconds, player({"UI Energy add", "UI Energy del"}));
  Json tick = component("AudioSource");
  tick["playOnAwake"] = false;
  add(seconds, tick);
  child(t, seconds);
  Json tenths = object("Time Info ms", "time ms");
  add(tenths, rect({0.5f, 0.5f}, {0, 0.5f}, {20, -1.5f}, {30, 20}));
  Json small = text(".0", 15, rgba(0.75f, 0.9f, 1), "middleLeft");
  small["wrap"] = false;
  add(tenths, small);
  child(t, tenths);
  return t;
}

// Pop-ups of one pool stand a little apart, so two shown at once do not print over each other.
Json popUp(const std::string& name, const std::string& id, bool plus, int index) {
  Json p = object(name, id);
  // Index 0 stands 150 from the middle and index 1 stands 190; gains go to the right and losses to
  // the left at the same distance.
  const float x = 150.0f + 40.0f * static_cast<float>(index);
  add(p, rect({0.5f, 1}, {0.5f, 0.5f}, {plus ? x : -x, -70}, {140, 50}));
  // The alpha of 0 keeps the pop-up unseen while it is idle, although its object is active and
  // ready to play its clip.
  add(p, text(plus ? "+3 " : "-1 ", 34, plus ? rgba(0.45f, 1, 0.55f, 0) : rgba(1, 0.35f, 0.3f, 0),
              "middleCenter"));
  add(p, player({plus ? "UI Add time" : "UI Dell time"}));
  return p;
}

// A full-screen panel (inactive until its clip shows it) with a title, the stars or a subtitle,
// and its row of buttons.
struct Choice {
  const char* name;
  const char* label;
  const char* operation;
};

// Builds a centred row for the panels, with each choice turned into a button that calls its
// operation. The row itself is active; a caller that wants it to appear later has to switch it
// off, as screen() does.
Json buttonRow(const std::vector<Choice>& choices, float y, const HudSetup& setup) {
  Json row = object("Buttons");
  add(row, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {900, 90}));
  const float width = 230, step = 260;
  // Half of the total step is taken off so the row is centred: three buttons stand at -260, 0 and
  // 260, two at -130 and 130. A width of 230 in a step of 260 leaves a gap of 30. Three buttons
  // take 750 of the row's 900, while four would need 1010.
  const float first = -step * static_cast<float>(choices.size() - 1) * 0.5f;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const Choice& c = choices[i];
    // The first choice gets the brighter shade of the accent, which marks it as the main one, so
    // the order of the list matters.
    child(row, button(c.name, c.label, {first + step * static_cast<float>(i), 0}, {width, 74},
                      color(setup.accent * (i == 0 ? 0.55f : 0.32f), 0.95f), "ui", "GameUI",
                      c.operation));
  }
  return row;
}

// Shared by the finish and time-up panels. With stars set, the star picture takes the place of the
// subtitle, and the subtitle text passed in is not used.
Json screen(const std::string& name, const std::string& title, const std::string& subtitle,
            const Json& titleColor, bool stars, const std::vector<Choice>& choices,
            const HudSetup& setup) {
  Json s = object(name);
  s["active"] = false;
  add(s, fullScreen());
  add(s, image(rgba(0.01f, 0.02f, 0.05f, 0)));
  Json t = object("Title");
  add(t, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {900, 90}));
  add(t, text(title, 64, titleColor, "middleCenter"));
  child(s, t);
  if (stars) {
    Json st = object("Stars", "stars");
    add(st, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {420, 140}));
    // The picture is only a starting value and is fully transparent; the id "stars" lets it be
    // found when the result is known.
    add(st, image(rgba(1, 1, 1, 0), "sprites/stars_1.svg"));
    child(s, st);
  } else {
    Json sub = object("Subtitle");
    add(sub, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 60}));
    add(sub, text(subtitle, 30, rgba(0.85f, 0.9f, 1, 0), "middleCenter", false));
    child(s, sub);
  }
  Json row = buttonRow(choices, -150, setup);
  row["active"] = false;  // the screen's clip shows them once the title is in
  child(s, row);
  return s;
}

// The pause panel: a dimmed screen that catches every tap, a title and Continue, Restart, Menu.
Json pausePanel(const HudSetup& setup) {
  Json p = object("Pause Panel");
  p["active"] = false;
  add(p, fullScreen());
  Json dim = image(rgba(0.01f, 0.02f, 0.05f, 0));
  // The dimming image has to take the taps even while its alpha is 0, or they would reach the
  // controls under the panel.
  dim["raycastTarget"] = true;
  add(p, dim);
  Json t = object("Title");
  add(t, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {900, 90}));
  add(t, text("Paused", 64, rgba(0.9f, 0.95f, 1, 0), "middleCenter"));
  child(p, t);
  // These buttons call "Reset" and "Menu", while the finish panel uses "fReset" and "fMenu" and
  // the time-up panel "NeedReset", so the operations are not interchangeable between panels.
  child(p, buttonRow({{"Continue", "Continue", "Continue"},
                      {"Restart", "Restart", "Reset"},
                      {"Menu", "Menu", "Menu"}},
                     -40, setup));
  return p;
}

// The lesson overlay low on the screen: a dark band and its text, faded together.
Json lessonOverlay(const HudSetup& setup) {
  // The id "lessons" is the one that the canisters' lesson component refers to, so it has to stay
  // the same in both places.
  Json l = object("Lesson", "lessons");
  add(l, rect({0.5f, 0}, {0.5f, 0}, {0, 70}, {820, 74}));
  add(l, image(rgba(0.03f, 0.05f, 0.1f, 0), "", 22));
  Json line = object("Lesson Text", "lesson text");
  add(line, fullScreen());
  add(line, text("", 30, rgba(1, 0.95f, 0.8f, 0), "middleCenter"));
  child(l, line);
  Json lessons = component("Lessons");
  lessons["parts"] = Json::array();
  // The parts keep the order of the setup's list, and that order matters to whatever picks a
  // lesson by number: moving an entry changes which text a given number stands for.
  for (const auto& [seconds, words] : setup.lessons)
    lessons["parts"].push_back(Json{{"timeShow", seconds}, {"text", words}});
  // The band and its text are separate objects, so both ids are listed to be faded together; both
  // start at an alpha of 0.
  lessons["elements"] = Json::array({"lessons", "lesson text"});
  lessons["lessonText"] = "lesson text";
  lessons["animationSpeed"] = 0.15;
  add(l, lessons);
  return l;
}

// The level's fade cover, on top of everything: opaque when the level opens, then clear.
Json blackout() {
  Json b = object("Blackout");
  add(b, fullScreen());
  add(b, image(rgba(0, 0, 0, 1)));
  Json fader = component("GameBlackout");
  fader["speed"] = 0.2;  // clear within 21 frames: the controls are live at once
  add(b, fader);
  return b;
}

}  // namespace

Json makeHud(const HudSetup& setup) {
  Json ui = levelCanvas(setup.music);
  // The clips that animate whole panels play from the canvas, which is the common parent of the
  // objects they have to reach.
  add(ui, player({"Finish UI first", "UI Time is up", "Pause On", "Pause Continue", "Pause Other",
                  "Finish Other", "Pause need reset"}));
  // The target of each button's operation. The operation names in the choice lists have to match
  // what this component offers.
  Json controls = component("GameUI");
  controls["Scene_is"] = setup.scene;
  controls["Next_is"] = setup.nextScene;
  controls["Menu_is"] = setup.menuScene;
  controls["To_pause"] = "sounds/pause_on.wav";
  controls["To_from_pause"] = "sounds/pause_off.wav";
  add(ui, controls);
  // The music plays while the stored music switch is on (the menu's settings write it).
  Json musicSwitch = component("AudioSourceActivator");
  musicSwitch["checkKey"] = std::string(names::key::Music);
  musicSwitch["simpleActivity"] = true;
  add(ui, musicSwitch);

  // A full-screen red tint, transparent until its clip plays. As the first child it stays behind
  // the timer and the buttons.
  Json flash = object("Screen Collision");
  add(flash, fullScreen());
  add(flash, image(rgba(1, 0.12f, 0.08f, 0)));
  add(flash, player({"UI Collision"}));
  child(ui, flash);

  child(ui, timer(setup));
  // Each index makes one gain and one loss, with ids such as "add0" and "del0", so the two pools
  // are always the same size and count from 0.
  for (int i = 0; i < kPopUps; ++i) {
    child(ui, popUp("Add " + std::to_string(i), "add" + std::to_string(i), true, i));
    child(ui, popUp("Del " + std::to_string(i), "del" + std::to_string(i), false, i));
  }

  Json lose = object("Lose Pyramide");
  add(lose, rect({0.5f, 1}, {0.5f, 1}, {0, -96}, {64, 64}));
  add(lose, image(rgba(1, 0.4f, 0.35f, 0), "sprites/lose_pyramide.svg"));
  add(lose, player({"UI Lose Pyramide"}));
  child(ui, lose);

  Json back = object("Way Back");
  add(back, rect({0.5f, 0}, {0.5f, 0}, {0, 26}, {560, 12}));
  add(back, image(rgba(0.05f, 0.08f, 0.14f, 0.65f), "", 6));
  child(ui, back);
  // The bar has the same rectangle as its backdrop and follows it, so it lies exactly on top. It
  // keeps its full width of 560 and shows progress by the filled share: 0 is empty, and a fill of
  // 0.5 would show 280.
  Json way = object("Way");
  add(way, rect({0.5f, 0}, {0.5f, 0}, {0, 26}, {560, 12}));
  Json bar = image(color(setup.accent, 0.95f), "", 6);
  bar["imageType"] = "filled";
  bar["fillMethod"] = "horizontal";
  bar["fillAmount"] = 0;
  add(way, bar);
  child(ui, way);

  Json pause = object("Pause");
  add(pause, rect({1, 1}, {1, 1}, {-24, -20}, {64, 64}));
  Json pauseImage = image(rgba(1, 1, 1, 0.9f), "sprites/pause.svg");
  // The image is what receives the tap for the button beside it, so it must accept raycasts.
  pauseImage["raycastTarget"] = true;
  add(pause, pauseImage);
  Json pauseClick = component("Button");
  pauseClick["onClick"] =
      Json::array({{{"target", "ui"}, {"component", "GameUI"}, {"operation", "Pause"}}});
  add(pause, pauseClick);
  // The control sounds, heard while the stored sound switch is on.
  Json clicks = component("AudioSource");
  clicks["playOnAwake"] = false;
  add(pause, clicks);
  Json sound = component("AudioSourceActivator");
  sound["checkKey"] = std::string(names::key::Sound);
  add(pause, sound);
  child(ui, pause);

  Json level = object("Level Name");
  add(level, rect({0, 1}, {0, 1}, {28, -24}, {300, 40}));
  add(level, text(setup.title, 26, rgba(0.8f, 0.92f, 1, 0.9f), "middleLeft"));
  child(ui, level);

  // The result screen is the one with stars, and its empty subtitle is never shown. Its first
  // choice, "Next", becomes the highlighted button.
  child(
      ui,
      screen("Result", "Level complete", "", rgba(1, 0.93f, 0.6f), true,
             {{"Next", "Next", "Next"}, {"Again", "Restart", "fReset"}, {"Leave", "Menu", "fMenu"}},
             setup));
  child(ui, screen("Time Up", "Time is up", "Break glass to win seconds", rgba(1, 0.45f, 0.4f),
                   false, {{"Retry", "Restart", "NeedReset"}, {"Quit", "Menu", "fMenu"}}, setup));
  // With no lessons the overlay is left out and nothing has the id "lessons", so a level whose
  // canisters start lessons needs a list that is not empty.
  if (!setup.lessons.empty()) child(ui, lessonOverlay(setup));
  child(ui, pausePanel(setup));
  // Must stay the last child, since anything added after it would show through the opening fade.
  child(ui, blackout());
  return ui;
}

}  // namespace levelgen
