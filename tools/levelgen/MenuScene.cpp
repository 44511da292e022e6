/*
 * Assembles the whole menu scene as one Json tree, with small builders for single components at
 * the bottom and makeMenu at the top. Objects refer to each other by id strings, and clips and
 * pictures are named by the strings that MenuClips.cpp and MenuSprites.cpp give them, so a rename
 * has to be made on both sides. The order of children matters too: later siblings are drawn over
 * earlier ones and meet taps first. The level data enters only in catalogue(), which turns the
 * list from menuCatalogue into arrays for the component that fills the pages.
 */
#include "MenuScene.h"

#include <string>

#include "MenuCatalogue.h"
#include "MenuClips.h"
#include "MenuTemplates.h"
#include "MenuUi.h"
#include "RoomsLinks.h"
#include "names/Resources.h"
#include "names/SaveKeys.h"
#include "names/Scenes.h"
#include "names/Tags.h"

namespace levelgen {

namespace {

using menu::Call;
using menu::image;
using menu::onClick;
using menu::onPointerDown;
using menu::player;
using menu::rect;
using menu::stretch;
using menu::text;

const Json kPanelColor = rgba(0.06f, 0.09f, 0.14f, 0.92f);
const Json kAccent = rgba(0.5f, 0.88f, 1.0f);

// The studio's pages opened by the link buttons.
constexpr const char* kSiteLink = "https://shardline.example.org/";
constexpr const char* kVideoLink = "https://shardline.example.org/videos";
constexpr const char* kPhotoLink = "https://shardline.example.org/photos";

Json sound(const std::string& clip, bool loop, bool playOnAwake) {
  Json s = component("AudioSource");
  s["clip"] = clip;
  s["loop"] = loop;
  s["playOnAwake"] = playOnAwake;
  return s;
}

// Ties the audio source on the same object to a saved on/off key. The flag is true for the looping
// music on the cover and false for the one-shot sounds of the information panel and the level
// entry.
Json activator(std::string_view key, bool simple) {
  Json a = component("AudioSourceActivator");
  a["checkKey"] = std::string(key);
  a["simpleActivity"] = simple;
  return a;
}

// The image catches taps, so a caller only has to add the component that reacts to them. The pivot
// is the centre, which makes position the middle of the square whatever its size.
Json button(const std::string& name, const std::string& id, const glm::vec2& anchor,
            const glm::vec2& position, float size, const std::string& sprite) {
  Json b = object(name, id);
  add(b, rect(anchor, {0.5f, 0.5f}, position, {size, size}));
  add(b, image(rgba(1, 1, 1), sprite, true));
  return b;
}

Json camera() {
  Json c = object("Menu Camera");
  c["position"] = vec(glm::vec3(0, 2, -10));
  Json cam = component("Camera");
  // Lower than any level camera, so a level loaded beside the menu is the one drawn and tapped.
  cam["depth"] = -10;
  cam["backgroundColor"] = rgba(0.03f, 0.05f, 0.09f);
  add(c, cam);
  return c;
}

Json scroll() {
  Json s = object("Levels Scroll", "levelsScroll");
  add(s, stretch());
  // The handler is invisible but catches touches over the whole scroll area. As the first child it
  // lies beneath the pages, so a tile's picture gets a tap before it does.
  Json handler = object("Handler");
  add(handler, stretch());
  add(handler, image(rgba(1, 1, 1, 0), "", true));
  child(s, handler);
  Json pool = object("Pool");
  add(pool, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
  // The page template: three backing layers, the tile comes fourth.
  Json view = object("View");
  // The template stays inactive so that it never shows as a page of its own. It is 760 units wide
  // and the tile 600, which leaves 80 units free on either side of a tile.
  view["active"] = false;
  add(view, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {kMenuPageWidth, 520}));
  // The layers shrink towards the tile, so each leaves a rim. The frame is 16 units larger than
  // the tile and shows 8 on each side, and the glow, 4 larger, tints the inner 2 of them. The
  // shadow is also shifted right and down, so it peeks out at that corner.
  Json shadow = object("Shadow");
  add(shadow, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {8, -10}, {kTileWidth + 20, kTileHeight + 20}));
  add(shadow, image(rgba(0, 0, 0, 0.35f), "", false, 26));
  child(view, shadow);
  Json frame = object("Frame");
  add(frame, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kTileWidth + 16, kTileHeight + 16}));
  add(frame, image(rgba(0.12f, 0.18f, 0.26f, 0.95f), "", false, 24));
  child(view, frame);
  Json glow = object("Page Glow");
  add(glow, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kTileWidth + 4, kTileHeight + 4}));
  add(glow, image(rgba(0.5f, 0.88f, 1.0f, 0.18f), "", false, 20));
  child(view, glow);
  child(pool, view);
  child(s, pool);
  Json graphic = object("Graphic");
  add(graphic, stretch());
  Json mask = object("Mask");
  add(mask, stretch());
  add(mask, image(rgba(1, 1, 1, 0)));
  Json m = component("Mask");
  m["showMaskGraphic"] = false;
  add(mask, m);
  child(graphic, mask);
  child(s, graphic);
  return s;
}

// A bar the settings button slides: its "Panel" child moves in from the right or out to it.
Json bar(const std::string& name, const std::string& id, const glm::vec2& anchor,
         const glm::vec2& position, const glm::vec2& size, bool shown) {
  // The bar itself stays in place and holds the player; only the panel moves. With the settings
  // bar, 520 wide and 24 in from the right edge, the panel's left side rests 544 units inside the
  // canvas. Shifted by 560 it starts 16 units beyond the edge, so a wider bar would need a larger
  // kMenuBarHidden to be fully out of sight.
  Json b = object(name, id);
  add(b, rect(anchor, {1, 0.5f}, position, size));
  add(b, player({"Bar in", "Bar out"}));
  Json panel = object("Panel");
  add(panel, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {shown ? 0.0f : kMenuBarHidden, 0}, size));
  add(panel, image(kPanelColor, "", false, 22));
  child(b, panel);
  return b;
}

// Relies on bar() adding the panel as the first child. The result refers into the bar's own array,
// so add nothing to the bar's children while holding it: the array could move its elements and
// leave the reference dangling.
Json& panelOf(Json& bar) {
  return bar["children"][0];
}

// An on/off switch: the view of the stored value shows (entry 0 off, entry 1 on).
Json toggle(const std::string& name, const std::string& id, float x, const std::string& off,
            const std::string& on, const std::string& operation) {
  Json t = object(name);
  add(t, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {84, 84}));
  add(t, image(rgba(1, 1, 1, 0.08f), "", true, 16));
  add(t, onClick({Call{"settingsBar", "SoundsLine", operation}}));
  // The two views share one spot and get the ids that settingsBar lists for SoundsLine, for
  // example "soundOff" and then "soundOn" for the id "sound". Neither catches taps, so a tap on
  // the icon reaches the backing image of the switch.
  for (int v = 0; v < 2; ++v) {
    Json view = object(name + (v ? " On" : " Off"), id + (v ? "On" : "Off"));
    add(view, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72}));
    add(view, image(rgba(1, 1, 1), v ? on : off));
    child(t, view);
  }
  return t;
}

Json linkButton(const std::string& name, const std::string& id, float x, const std::string& link,
                const std::string& sprite) {
  // The click is bound to the button's own id, since the LinkButton that holds the address sits on
  // the same object. An empty or repeated id would break that binding.
  Json b = button(name, id, {0.5f, 0.5f}, {x, 0}, 72, sprite);
  Json l = component("LinkButton");
  l["link"] = link;
  add(b, l);
  add(b, onClick({Call{id, "LinkButton", "Click"}}));
  return b;
}

Json settingsBar() {
  // Starts hidden, while the information bar starts in view. The x offsets below are measured from
  // the centre of the 520-wide panel, so contents must stay within 260 either way: the quality
  // button reaches left to -247 and the last link right to 251.
  Json b = bar("Settings Bar", "settingsBar", {1, 1}, {-24, -140}, {520, 110}, false);
  Json lines = component("SoundsLine");
  lines["soundKey"] = std::string(names::key::Sound);
  lines["musicKey"] = std::string(names::key::Music);
  // The off view comes first and the on view second, matching the stored values 0 and 1. Swapping
  // them would show the crossed-out icon while the sound is on.
  lines["soundViewObjects"] = Json::array({"soundOff", "soundOn"});
  lines["musicViewObjects"] = Json::array({"musicOff", "musicOn"});
  add(b, lines);
  Json& panel = panelOf(b);
  Json quality =
      button("Quality", "quality", {0.5f, 0.5f}, {-205, 0}, 84, "sprites/menu/quality_2.svg");
  Json settings = component("Settings");
  settings["ThisSettingGraphics"] = true;
  settings["SpriteArray"] = Json::array(
      {"sprites/menu/quality_1.svg", "sprites/menu/quality_2.svg", "sprites/menu/quality_3.svg"});
  settings["Face"] = "quality";
  add(quality, settings);
  add(quality, onPointerDown({Call{"quality", "Settings", "OnDown"}}));
  child(panel, quality);
  child(panel, toggle("Sound", "sound", -120, "sprites/menu/sound_off.svg",
                      "sprites/menu/sound_on.svg", "SwitchSoundState"));
  child(panel, toggle("Music", "music", -35, "sprites/menu/music_off.svg",
                      "sprites/menu/music_on.svg", "SwitchMusicState"));
  child(panel, linkButton("Site", "site", 55, kSiteLink, "sprites/menu/link_site.svg"));
  child(panel, linkButton("Videos", "videos", 135, kVideoLink, "sprites/menu/link_video.svg"));
  child(panel, linkButton("Photos", "photos", 215, kPhotoLink, "sprites/menu/link_photo.svg"));
  return b;
}

Json infoBar() {
  Json b = bar("Info Bar", "infoBar", {1, 0}, {-24, 70}, {120, 110}, true);
  child(panelOf(b),
        button("Info Button", "infoButton", {0.5f, 0.5f}, {0, 0}, 76, "sprites/menu/info.svg"));
  // The button was just added as the panel's first child, so index 0 finds it in the tree and the
  // click goes onto the stored object. Anything put into the panel before it would receive the
  // click instead.
  add(panelOf(b)["children"][0], onClick({Call{"infoPanel", "InfoPanel", "Open"}}));
  return b;
}

Json settingsButton() {
  Json b =
      button("Settings Button", "settingsButton", {1, 1}, {-70, -60}, 84, "sprites/menu/gear.svg");
  // The player needs both gear clips under the names that SettAnim repeats below. The bars are
  // moved by their own players, which is why BarsArray gives their ids and BarAnim the clip names
  // both bars hold.
  add(b, player({"Settings open", "Settings close"}));
  Json s = component("Settings");
  s["ThisRuleSetting"] = true;
  s["BarsArray"] = Json::array({"settingsBar", "infoBar"});
  s["SettAnim"] = Json::array({"Settings open", "Settings close"});
  s["BarAnim"] = Json::array({"Bar in", "Bar out"});
  add(b, s);
  add(b, onPointerDown({Call{"settingsButton", "Settings", "OnDown"}}));
  return b;
}

Json infoPanel() {
  Json p = object("Info Panel", "infoPanel");
  add(p, stretch());
  // Catches taps while the panel is open (the panel enables it), so the menu beneath is still.
  Json back = image(rgba(0, 0, 0, 0.01f), "", true);
  // With the image disabled, the full-screen object lets taps through to the menu while the panel
  // is shut. The InfoPanel component is given this same object as background and as audio source,
  // and the body separately as panel.
  back["enabled"] = false;
  add(p, back);
  add(p, activator(names::key::Sound, false));
  add(p, sound("sounds/panel_open.wav", false, false));
  Json info = component("InfoPanel");
  info["background"] = "infoPanel";
  info["panel"] = "infoBody";
  info["audio"] = "infoPanel";
  add(p, info);
  Json body = object("Info Body", "infoBody");
  body["active"] = false;
  add(body, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 420}));
  // The body catches taps as well, so touching its text does not fall through to whatever lies
  // behind it. Only the close button carries a call to shut the panel.
  add(body, image(kPanelColor, "", true, 28));
  Json heading = object("Info Heading");
  add(heading, rect({0.5f, 1}, {0.5f, 1}, {0, -30}, {700, 60}));
  add(heading, text("How to fly", 42, kAccent, "middleCenter"));
  child(body, heading);
  Json lines = object("Info Text");
  add(lines, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {680, 240}));
  add(lines, text("Tap the glass to shatter it and win seconds. Shoot the crates out of your way. "
                  "Reach the gate before the clock runs out: the faster you finish, the more stars "
                  "you earn, and each finished level opens the next.",
                  28, rgba(0.88f, 0.94f, 1), "middleCenter", false));
  child(body, lines);
  Json close = button("Info Close", "infoClose", {1, 1}, {-36, -36}, 60, "sprites/menu/close.svg");
  add(close, onClick({Call{"infoPanel", "InfoPanel", "Close"}}));
  child(body, close);
  child(p, body);
  return p;
}

// One object serves as black screen, music source and fader, hence the repeated id "cover". It
// starts fully opaque, so the menu is hidden until the fader clears it. The image does not catch
// taps. The loading line is a child with empty text, ready for the fader to fill.
Json cover() {
  Json c = object("Screen Blackout", "cover");
  add(c, stretch());
  add(c, image(rgba(0, 0, 0, 1)));
  add(c, sound("sounds/menu_music.wav", true, true));
  add(c, activator(names::key::Music, true));
  Json fader = component("ScreenBlackoutControl");
  fader["speed"] = 0.05f;
  fader["screen"] = "cover";
  fader["music"] = "cover";
  fader["loadingText"] = "loading";
  add(c, fader);
  Json loading = object("Loading", "loading");
  add(loading, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 90}));
  add(loading, text("", 54, rgba(0.9f, 0.96f, 1), "middleCenter"));
  child(c, loading);
  return c;
}

Json canvas() {
  Json ui = object("Menu Canvas", "canvas");
  ui["tag"] = std::string(names::tag::Canvas);
  Json c = component("Canvas");
  // Matched by width: the scroll converts finger pixels by the width ratio, so a page moves
  // exactly with the finger on every screen.
  c["referenceResolution"] = vec(glm::vec2(1280, 720));
  c["matchWidthOrHeight"] = 0;
  add(ui, c);
  Json background = object("Backdrop");
  add(background, stretch());
  add(background, image(rgba(0.05f, 0.08f, 0.13f)));
  child(ui, background);
  Json title = object("Menu Title");
  add(title, rect({0.5f, 1}, {0.5f, 1}, {0, -24}, {900, 70}));
  add(title, text("SHARDLINE", 56, kAccent, "middleCenter"));
  child(ui, title);
  child(ui, scroll());
  Json hint = object("Menu Hint");
  add(hint, rect({0.5f, 0}, {0.5f, 0}, {0, 30}, {900, 40}));
  add(hint, text("Swipe to choose a level - tap it to fly", 26, rgba(0.7f, 0.8f, 0.9f, 0.85f),
                 "middleCenter", false));
  child(ui, hint);
  // The gear must follow the settings bar because their rectangles overlap. The gear reaches down
  // to 102 units below the top edge and the bar begins at 85, so the other order would let the
  // panel cover the gear's lower part.
  child(ui, infoBar());
  child(ui, settingsBar());
  child(ui, settingsButton());
  child(ui, menuLinks());  // the room menu, the carousel, the rating line and the leaderboard
  // The cover goes over everything added so far, including the title and the bars. The rating and
  // information panels come after it and lie above it. The information panel is last so that its
  // backdrop takes taps before any other control.
  child(ui, cover());
  child(ui, menuRatePanel());
  child(ui, infoPanel());
  return ui;
}

Json catalogue() {
  Json o = object("Levels");
  add(o, sound("sounds/level_enter.wav", false, false));
  add(o, activator(names::key::Sound, false));
  Json c = component("LevelsGenerator");
  c["resourcesTemplatePath"] = std::string(names::resource::LevelTile);
  c["sceneNames"] = Json::array();
  c["publicNames"] = Json::array();
  c["levelImages"] = Json::array();
  c["starsKeys"] = Json::array();
  const auto levels = menuCatalogue();
  // Entry i of the four arrays describes one level, so all of them must grow together in this
  // loop. The star key uses the level's agreed index instead of i: reordering the list then moves
  // the tile but keeps the stars the player has earned.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    c["sceneNames"].push_back(levels[i].scene);
    c["publicNames"].push_back(levels[i].publicName);
    c["levelImages"].push_back(levelPicture(levels[i].scene));
    c["starsKeys"].push_back(names::key::levelStars(levels[i].index));
  }
  c["activeStar"] = "sprites/menu/star_full.svg";
  c["passiveStar"] = "sprites/menu/star_empty.svg";
  add(o, c);
  return o;
}

}  // namespace

Json makeMenu() {
  Json scene = Json::object();
  scene["comment"] =
      "The level menu (written by tools/levelgen): swipe the pages, tap an open tile to fly the "
      "level; the gear opens quality, sound, music and links.";
  Json objects = Json::array();
  Json holder = object("_instances");
  add(holder, component("SingletonCenter"));
  add(holder, component("HPrefsApplicationLooker"));
  objects.push_back(holder);
  Json ads = object("AdsModule");
  add(ads, component("AdsModule"));
  objects.push_back(ads);
  objects.push_back(camera());
  objects.push_back(canvas());
  objects.push_back(catalogue());
  scene["objects"] = objects;
  return scene;
}

}  // namespace levelgen
