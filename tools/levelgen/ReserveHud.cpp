/*
 * Builds the heads-up display of a reserve level: status rings, lessons, pause, finish and
 * game-over screens, and the loaders their buttons use. Everything is wired by id strings, so an
 * id given to node() has to match the one handed to a component elsewhere. Panel contents are
 * built with their final colours and then made transparent, leaving their components to fade them
 * in. makeReserveHud adds the parts from back to front, and that order decides both what is drawn
 * on top and what receives a tap.
 */
#include "ReserveHud.h"

#include <string>

#include "MenuUi.h"
#include "ReserveLevel.h"
#include "names/Scenes.h"

namespace levelgen {

namespace {

using menu::Call;
using menu::stretch;

// A rectangle centred on an anchor point of its parent.
Json place(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size) {
  return menu::rect(anchor, {0.5f, 0.5f}, position, size);
}

Json picture(const Json& colour, const std::string& sprite = "", float corner = 0) {
  return menu::image(colour, sprite, false, corner);
}

Json label(const std::string& content, int size, const Json& colour, bool bold = true) {
  return menu::text(content, size, colour, "middleCenter", bold);
}

// The rectangle becomes component 0 and the graphic component 1. Code below changes graphics
// through that index, so nothing may be added between the two. With a null graphic, index 1 goes
// to whatever component the caller adds next.
Json node(const std::string& name, const std::string& id, Json rect, Json graphic) {
  Json o = object(name, id);
  add(o, std::move(rect));
  if (!graphic.is_null()) add(o, std::move(graphic));
  return o;
}

// A panel button: a rounded face that runs `calls` on a click; it catches taps only once its
// panel (or screen) has switched it on.
Json panelButton(const std::string& panel, const std::string& name, const glm::vec2& position,
                 const Json& colour, std::initializer_list<Call> calls) {
  // The id joins panel and name, as in "pause Continue", and the label adds " label" to it.
  // Handler lists and the game-over elements spell these ids out, so a new caption needs changes
  // there as well.
  const std::string id = panel + " " + name;
  const std::string& text = name;
  Json b = node(name, id, place({0.5f, 0.5f}, position, {200, 64}), picture(colour, "", 32));
  b["components"][1]["raycastTarget"] = false;
  add(b, menu::onClick(calls));
  child(b, node("Label", id + " label", stretch(), label(text, 26, rgba(1, 1, 1))));
  return b;
}

// Every colour in a sub-tree made invisible (a panel shows it by its fade).
void invisible(Json& o) {
  // Only entry 3, the alpha, is changed, so the hue survives for the fade. The walk covers the
  // children present at the time of the call; anything added later keeps its own alpha.
  if (o.contains("components")) {
    for (Json& c : o["components"])
      if (c.contains("color")) c["color"][3] = 0;
  }
  if (o.contains("children"))
    for (Json& k : o["children"]) invisible(k);
}

Json status() {
  // The rings share one centre, 120 units in from the left and bottom edges. The low ring is 182
  // wide against 170 for the rest, so it shows 6 units beyond them. The reserve ring begins full
  // and the progress bar empty.
  Json s = node("Status", "status", place({0, 0}, {120, 120}, {170, 170}), nullptr);
  child(s, node("Ring Back", "", place({0.5f, 0.5f}, {0, 0}, {170, 170}),
                picture(rgba(0.05f, 0.08f, 0.14f, 0.7f), "sprites/reserve_ring.svg")));
  Json fill = picture(rgba(0.35f, 1, 0.7f, 0.95f), "sprites/reserve_ring.svg");
  fill["imageType"] = "filled";
  fill["fillMethod"] = "radial360";
  fill["fillOrigin"] = "top";
  fill["fillAmount"] = 1;
  child(s, node("Reserve Ring", "statusring", place({0.5f, 0.5f}, {0, 0}, {170, 170}), fill));
  child(s, node("Low Ring", "statuslow", place({0.5f, 0.5f}, {0, 0}, {182, 182}),
                picture(rgba(1, 0.2f, 0.15f, 0.85f), "sprites/reserve_ring.svg")));
  child(s, node("Refill Ring", "statusadd", place({0.5f, 0.5f}, {0, 0}, {170, 170}),
                picture(rgba(0.5f, 1, 0.6f, 0.8f), "sprites/reserve_ring_thin.svg")));
  // The ring's centre line is 75 units out: the tick at the top marks the radius.
  child(s, node("Start Point", "statusstart", place({0.5f, 0.5f}, {0, 75}, {6, 22}),
                picture(rgba(1, 1, 1, 0.8f), "", 3)));
  child(s, node("End Point", "statusend", place({0.5f, 0.5f}, {0, 75}, {30, 30}),
                picture(rgba(1, 1, 1), "sprites/reserve_dot.svg")));
  // The progress bar along the bottom of the screen.
  child(s, node("Way Back", "", place({0.5f, 0.5f}, {520, -84}, {560, 12}),
                picture(rgba(0.05f, 0.08f, 0.14f, 0.65f), "", 6)));
  Json bar = picture(rgba(0.35f, 1, 0.7f, 0.95f), "", 6);
  bar["imageType"] = "filled";
  bar["fillMethod"] = "horizontal";
  bar["fillAmount"] = 0;
  child(s, node("Way", "statusway", place({0.5f, 0.5f}, {520, -84}, {560, 12}), bar));
  Json ui = component("StatusUI");
  ui["circleStatus"] = "statusring";
  ui["startPoint"] = "statusstart";
  ui["endPoint"] = "statusend";
  ui["wayPercentage"] = "statusway";
  ui["circleAddStatus"] = "statusadd";
  ui["circleRedStatus"] = "statuslow";
  add(s, ui);
  return s;
}

Json lessons() {
  Json l = node("Lessons", "lessons", place({0.5f, 1}, {0, -110}, {760, 70}), nullptr);
  child(l,
        node("Lesson Back", "lessonback", stretch(), picture(rgba(0.03f, 0.05f, 0.1f, 0), "", 18)));
  // Both the backing and the text start with alpha 0 and are listed as elements, so the lesson is
  // invisible until the component raises them. The text is empty here because the wording is in
  // the parts.
  child(l, node("Lesson Text", "lessontext", stretch(), label("", 28, rgba(1, 1, 1, 0), false)));
  Json c = component("Lessons");
  auto step = [](const char* text) {
    return Json{{"timeBeforeShow", 0}, {"timeShow", 2.6}, {"text", text}};
  };
  c["parts"] = Json::array({step("Tap the red hazards to throw them out of your way"),
                            step("Tap the green capsules: they refill your reserve"),
                            step("Fly through the green rings for a little more")});
  c["elements"] = Json::array({"lessonback", "lessontext"});
  c["lessonText"] = "lessontext";
  c["animationSpeed"] = 0.12;
  add(l, c);
  return l;
}

// What the pause and finish panels share: the backdrop, the body and its buttons.
Json levelPanel(const std::string& type, const std::string& id, const std::string& name,
                const std::string& title, Json body, const std::vector<std::string>& handlers) {
  // Without a graphic of its own, the panel holds the rectangle, then the typed component, then
  // the audio source. finishPanel reaches the typed component by index 1, so the audio source must
  // stay after it.
  Json p = node(name, id, stretch(), nullptr);
  Json back =
      node(name + " Backdrop", id + "back", stretch(), picture(rgba(0.02f, 0.03f, 0.06f, 0.35f)));
  back["components"][1]["enabled"] = false;
  child(p, back);
  child(body, node("Title", "", place({0.5f, 1}, {0, -52}, {500, 60}),
                   label(title, 40, rgba(1, 0.93f, 0.7f))));
  // This has to run after the title and the caller's buttons are in the body, since it only
  // reaches what is already there.
  invisible(body);
  child(p, body);
  Json c = component(type);
  // The body's id is derived, not passed: the caller must have named it with the panel's id plus
  // "body", as in "pausepanelbody". The remaining ids name objects that the whole display shares.
  c["background"] = id + "back";
  c["panel"] = id + "body";
  c["audio"] = id;
  c["pauseButton"] = "pause";
  c["handlers"] = Json::array();
  for (const std::string& h : handlers) c["handlers"].push_back(h);
  c["music"] = "ui";
  c["screenBlocker"] = "blocker";
  add(p, c);
  Json sound = component("AudioSource");
  sound["clip"] = "sounds/panel_open.wav";
  sound["playOnAwake"] = false;
  add(p, sound);
  return p;
}

Json pausePanel() {
  Json body = node("Pause Body", "pausepanelbody", place({0.5f, 0.5f}, {0, 0}, {520, 400}),
                   picture(rgba(0.06f, 0.09f, 0.16f, 1), "", 24));
  const Json blue = rgba(0.2f, 0.5f, 0.9f, 1);
  child(body,
        panelButton("pause", "Continue", {0, 40}, blue, {{"pausepanel", "PausePanel", "Close"}}));
  // The calls are kept in this order, so the panel is told to close for a reload before the loader
  // starts on the scene.
  child(body, panelButton("pause", "Restart", {0, -40}, blue,
                          {{"pausepanel", "PausePanel", "CloseForReload"},
                           {"reloader", "GameLoadLevel", "LoadScene"}}));
  child(body, panelButton("pause", "Menu", {0, -120}, blue,
                          {{"menuloader", "GameLoadLevel", "LoadScene"}}));
  // Each button of the body is listed as a handler. The buttons are built without catching taps,
  // so one left out of this list would not be switched on with the panel.
  return levelPanel("PausePanel", "pausepanel", "Pause Panel", "Paused", body,
                    {"pause Continue", "pause Restart", "pause Menu"});
}

Json finishPanel(const ReserveDesign& d) {
  Json body = node("Finish Body", "finishpanelbody", place({0.5f, 0.5f}, {0, 0}, {560, 440}),
                   picture(rgba(0.06f, 0.09f, 0.16f, 1), "", 24));
  child(body, node("Distance", "finishdistance", place({0.5f, 1}, {0, -112}, {400, 50}),
                   label("0m", 36, rgba(1, 1, 1))));
  // The middle star is larger and sits 8 units higher than its neighbours. The outer ones, 84 wide
  // at 110 to each side, end 68 from the centre and the middle one at 50, so 18 units remain
  // between them.
  for (int i = 0; i < 3; ++i) {
    const float x = 110.0f * static_cast<float>(i - 1);
    const float size = i == 1 ? 100.0f : 84.0f;
    child(body, node("Star " + std::to_string(i + 1), "finishstar" + std::to_string(i + 1),
                     place({0.5f, 0.5f}, {x, i == 1 ? 24.0f : 16.0f}, {size, size}),
                     picture(rgba(1, 1, 1), "sprites/star_unlit.svg")));
  }
  const Json green = rgba(0.2f, 0.7f, 0.4f, 1);
  const Json blue = rgba(0.2f, 0.5f, 0.9f, 1);
  std::vector<std::string> handlers = {"finish Restart", "finish Menu"};
  child(body, panelButton("finish", "Restart", {-110, -150}, blue,
                          {{"finishpanel", "FinishPanel", "CloseForReload"},
                           {"reloader", "GameLoadLevel", "LoadScene"}}));
  child(body, panelButton("finish", "Menu", {110, -150}, blue,
                          {{"menuloader", "GameLoadLevel", "LoadScene"}}));
  // Without a following scene there is neither button nor handler, and makeReserveHud leaves out
  // "nextloader" under the same condition. The three must stay in step, or the button would call
  // an object that does not exist.
  if (!d.nextScene.empty()) {
    child(body, panelButton("finish", "Next", {0, -72}, green,
                            {{"nextloader", "GameLoadLevel", "LoadScene"}}));
    handlers.push_back("finish Next");
  }
  Json p =
      levelPanel("FinishPanel", "finishpanel", "Finish Panel", "Level complete", body, handlers);
  // Index 1 is the FinishPanel component that levelPanel added right after the rectangle; these
  // are the fields the pause panel has no use for.
  Json& c = p["components"][1];
  c["distance"] = "finishdistance";
  c["stars"] = Json::array({"finishstar1", "finishstar2", "finishstar3"});
  c["starsEnable"] = "sprites/star_lit.svg";
  c["starsDisable"] = "sprites/star_unlit.svg";
  return p;
}

Json gameOver() {
  Json g = node("Game Over", "gameover", stretch(), nullptr);
  child(g, node("Game Over Screen", "gameoverscreen", stretch(),
                picture(rgba(0.12f, 0.02f, 0.03f, 0), "sprites/veil.svg")));
  child(g, node("Game Over Title", "gameovertitle", place({0.5f, 0.5f}, {0, 120}, {900, 90}),
                label("Out of reserve", 64, rgba(1, 0.45f, 0.4f, 0))));
  child(g, node("Game Over Score", "gameoverscore", place({0.5f, 0.5f}, {0, 40}, {500, 60}),
                label("0m", 40, rgba(1, 1, 1, 0))));
  Json buttons = node("Game Over Buttons", "gameoverbuttons", stretch(), nullptr);
  // The inactive container keeps the buttons out of reach until the component activates it. That
  // is why they can catch taps from the start, unlike those of the pause and finish panels.
  buttons["active"] = false;
  const Json red = rgba(0.75f, 0.22f, 0.2f, 1);
  Json restart = panelButton("gameover", "Restart", {-120, -70}, red,
                             {{"reloader", "GameLoadLevel", "LoadScene"}});
  Json menu = panelButton("gameover", "Menu", {120, -70}, red,
                          {{"menuloader", "GameLoadLevel", "LoadScene"}});
  for (Json* b : {&restart, &menu}) {
    (*b)["components"][1]["raycastTarget"] = true;
    invisible(*b);
  }
  child(buttons, restart);
  child(buttons, menu);
  child(g, buttons);
  Json c = component("GameOverUI");
  // Every object that fades is listed on its own, with a button's face and label as separate
  // entries. A new element built with alpha 0 stays invisible unless its id is added here.
  c["gameOverElements"] =
      Json::array({"gameoverscreen", "gameovertitle", "gameoverscore", "gameover Restart",
                   "gameover Restart label", "gameover Menu", "gameover Menu label"});
  c["activateObjects"] = Json::array({"gameoverbuttons"});
  c["gameOverScreen"] = "gameoverscreen";
  c["statusUi"] = "status";
  c["score"] = "gameoverscore";
  c["animationSpeed"] = 0.05;
  c["musicObject"] = "ui";
  add(g, c);
  return g;
}

// Gives a scene change an id that buttons can call. Several buttons share one loader, so the scene
// name is written once: Restart on all three screens goes to "reloader".
Json loader(const std::string& id, const std::string& scene) {
  Json o = object("Loader " + id, id);
  Json l = component("GameLoadLevel");
  l["sceneName"] = scene;
  add(o, l);
  return o;
}

}  // namespace

Json makeReserveHud(const ReserveDesign& d) {
  Json ui = levelCanvas(d.music);

  child(ui,
        node("Red Flash", "red", stretch(), picture(rgba(1, 1, 1, 0), "sprites/hit_vignette.svg")));
  // This changes the child just added, so it must directly follow the flash; after another child
  // it would deactivate that one instead.
  ui["children"].back()["active"] = false;
  child(ui, status());
  child(ui, node("Level Name", "", place({0, 1}, {170, -40}, {300, 40}),
                 label(d.title, 26, rgba(0.85f, 0.92f, 1, 0.9f))));
  Json pause = node("Pause", "pause", place({1, 1}, {-56, -52}, {64, 64}),
                    picture(rgba(1, 1, 1, 1), "sprites/pause.svg"));
  pause["components"][1]["raycastTarget"] = true;
  add(pause, menu::onClick({{"pausepanel", "PausePanel", "Open"}}));
  child(ui, pause);
  child(ui, lessons());

  // The dimmer lies over the status, the lessons and the pause button but under the panels, so it
  // darkens the play display and leaves the panels bright.
  Json dim = node("Dimmer", "dimmer", stretch(), picture(rgba(0, 0, 0, 0)));
  Json dimmer = component("AdditionalBlackout");
  dimmer["speed"] = 0.12;
  add(dim, dimmer);
  child(ui, dim);
  Json blocker = node("Screen Blocker", "blocker", stretch(), picture(rgba(0, 0, 0, 0)));
  // Invisible but catching taps, the blocker keeps touches from the pause button while it is
  // active. It comes before the panels, so their buttons remain usable.
  blocker["components"][1]["raycastTarget"] = true;
  blocker["active"] = false;
  child(ui, blocker);
  child(ui, pausePanel());
  child(ui, finishPanel(d));
  child(ui, gameOver());
  // The restart target is worked out from this level's own catalogue index, while the menu and the
  // next scene are taken by name from the design.
  child(ui, loader("reloader", names::scene::level(d.catalogueIndex)));
  child(ui, loader("menuloader", d.menuScene));
  if (!d.nextScene.empty()) child(ui, loader("nextloader", d.nextScene));

  // Added last so that the opaque black hides everything at the start, panels included. Its
  // picture does not catch taps, so it cannot block the controls while it fades.
  Json cover = node("Level Cover", "cover", stretch(), picture(rgba(0, 0, 0, 1)));
  Json fade = component("GameBlackout");
  fade["speed"] = 0.2;  // clear within 21 frames: the controls are live at once
  add(cover, fade);
  child(ui, cover);
  return ui;
}

}  // namespace levelgen
