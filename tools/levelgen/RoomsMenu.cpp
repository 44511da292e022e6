/*
 * Builds the whole scene of a room menu, normal or X, as JSON: a camera, a wall behind the rooms,
 * the row of rooms and a canvas with the controls. The components find each other by id, so the
 * ids given to objects here must match the strings in the component fields and button calls.
 * UIofMenu on "ui" is the hub: it lists the room groups and receives most of the buttons' calls.
 * Panning goes through the one MoveCamera on "backdrop", whether the drag starts on the wall or on
 * the strip in the canvas.
 */
#include "RoomsMenu.h"

#include <string>

#include "RoomsUi.h"
#include "names/SaveKeys.h"
#include "names/Scenes.h"

namespace levelgen {

namespace {

// Has to stay above the glow's width of 3.2 * 1.45 = 4.64, or the glows of neighbouring rooms
// overlap.
constexpr float kRoomSpacing = 5;
constexpr float kRoomSize = 3.2f;

const glm::vec3 kAccent{0.37f, 0.82f, 1.0f};
const glm::vec3 kAccentX{1.0f, 0.55f, 0.3f};

Json tint(const glm::vec3& c, float a = 1) {
  return rgba(c.x, c.y, c.z, a);
}

// Room i's group "i" (its index, which LevelTouch reads): the picture it is tapped on, its glow
// and its stars.
Json room(int i, bool xMode) {
  // The name must remain the bare index. The id, "room" plus the index, is the one listed in
  // UIofMenu's Levels, and the ids of the three children are built from it.
  Json group = object(std::to_string(i), "room" + std::to_string(i));
  at(group, {kRoomSpacing * static_cast<float>(i), 0.4f, 0});
  Json rooms = component("Rooms");
  rooms["SceneName"] = names::scene::room(i, xMode);
  rooms["LevelImage"] = "room" + std::to_string(i) + "image";
  rooms["GlowImage"] = "room" + std::to_string(i) + "glow";
  rooms["StarsOnLevel"] = "room" + std::to_string(i) + "stars";
  add(group, rooms);

  Json glow = object("Glow", "room" + std::to_string(i) + "glow");
  // Slightly further from the camera than the picture, which keeps the glow behind it.
  at(glow, {0, 0, 0.05f});
  add(glow, sprite3d("sprites/room_glow.svg", {kRoomSize * 1.45f, kRoomSize * 1.45f},
                     tint(xMode ? kAccentX : kAccent, 0.8f)));
  child(group, glow);
  Json image = object("Image", "room" + std::to_string(i) + "image");
  // The X mode starts one picture later: room 0 shows room_1 in the normal mode and room_2 in the
  // X mode, so the modes share some of the files.
  add(image, sprite3d("sprites/room_" + std::to_string(i + (xMode ? 2 : 1)) + ".svg",
                      {kRoomSize, kRoomSize}, rgba(1, 1, 1)));
  // The collider sits on the picture, beside LevelTouch, and has the picture's size; the glow
  // around it does not take taps. It also lies in front of the wall, so a touch on a room meets it
  // first.
  Json box = component("BoxCollider");
  box["size"] = vec(glm::vec3(kRoomSize, kRoomSize, 0.2f));
  add(image, box);
  Json touch = component("LevelTouch");
  touch["LimitedTime"] = 0.35;
  touch["LimitedScreenPercent"] = 0.04;
  add(image, touch);
  add(image, quietSource("sounds/level_enter.wav"));
  child(group, image);
  Json stars = object("Stars", "room" + std::to_string(i) + "stars");
  at(stars, {0, -2.3f, 0});
  // Until the room is passed: three empty stars.
  add(stars, sprite3d("sprites/medal_none.svg", {2.1f, 0.7f}, rgba(1, 1, 1, 0.8f)));
  child(group, stars);
  return group;
}

Json label(const std::string& name, const std::string& id, const std::string& content,
           const glm::vec2& anchor, const glm::vec2& position, int size) {
  Json o = object(name, id);
  add(o, uiRect(anchor, position, {700, size * 1.6f}));
  add(o, uiText(content, size, rgba(1, 1, 1)));
  return o;
}

// The clear 90 by 90 image exists to catch taps; the visible icons are the two children, P2 first
// and P1 overlapping it.
Json soundButton() {
  Json sound = object("Sound", "sound");
  add(sound, uiRect({1, 1}, {-70, -60}, {90, 90}));
  add(sound, uiImage(rgba(1, 1, 1, 0), "", true));
  add(sound, player({"SoundAnimIn", "SoundAnimOut"}));
  Json button = component("Button");
  button["onClick"] = calls({{"ui", "UIofMenu", "SoundButton"}});
  add(sound, button);
  Json p2 = object("P2", "p2");
  add(p2, uiRect({0.5f, 0.5f}, {-26, -18}, {56, 56}));
  add(p2, uiImage(rgba(1, 1, 1, 0.7f), "sprites/sound_off.svg"));
  p2["scale"] = vec(glm::vec3(0.7f, 0.7f, 1));
  child(sound, p2);
  Json p1 = object("P1", "p1");
  add(p1, uiRect({0.5f, 0.5f}, {8, 6}, {76, 76}));
  add(p1, uiImage(rgba(1, 1, 1), "sprites/sound_on.svg"));
  child(sound, p1);
  return sound;
}

// Starts inactive. Each row of the table gives a caption, the UIofMenu method to call and the
// address passed to it as argument.
Json socialLinks(const Json& color) {
  Json links = object("Social Links");
  links["active"] = false;
  add(links, uiRect({1, 0}, {260, 190}, {200, 190}));
  const struct {
    const char* name;
    const char* op;
    const char* url;
  } kLinks[] = {{"Studio", "SocialVelmora", "https://shardline.example.org/"},
                {"Videos", "SocialYoutube", "https://www.youtube.com/@shardline"},
                {"Photos", "SocialInstagram", "https://www.instagram.com/shardline/"}};
  // The buttons land at 60, 0 and -60; at 52 high they are 8 apart.
  float y = 60;
  for (const auto& l : kLinks) {
    child(links, uiButton(l.name, "", l.name, {0.5f, 0.5f}, {0, y}, {180, 52},
                          {{"ui", "UIofMenu", l.op, l.url}}, color));
    y -= 60;
  }
  return links;
}

// Starts inactive, and UIofMenu refers to it by the id "rate". Its dark full-screen image takes
// taps, so the menu behind cannot be used while the question shows.
Json rateReminder(const Json& color) {
  Json rate = object("Rate", "rate");
  rate["active"] = false;
  add(rate, fullScreen());
  add(rate, uiImage(rgba(0, 0, 0, 0.6f), "", true));
  Json panel = object("Panel");
  add(panel, uiRect({0.5f, 0.5f}, {0, 0}, {560, 300}));
  add(panel, uiImage(rgba(0.06f, 0.11f, 0.2f, 0.96f), "", true, 22));
  child(panel, label("Question", "", "Enjoying Shardline?", {0.5f, 0.5f}, {0, 90}, 34));
  child(panel,
        label("Ask", "", "Rate it in the store - it helps a lot.", {0.5f, 0.5f}, {0, 30}, 20));
  child(panel,
        uiButton("Rate Button", "", "RATE", {0.5f, 0.5f}, {-110, -80}, {180, 60},
                 {{"ui", "UIofMenu", "RateGame", std::string(names::key::StorePageUrlDefault)}},
                 color));
  child(panel, uiButton("Later Button", "", "LATER", {0.5f, 0.5f}, {110, -80}, {180, 60},
                        {{"ui", "UIofMenu", "RateLater"}}, rgba(0.25f, 0.3f, 0.38f)));
  child(rate, panel);
  return rate;
}

Json lights() {
  Json o = object("Lights");
  add(o, uiRect({0.5f, 1}, {0, -60}, {10, 10}));
  // Lamp a1 goes to the left at -250 and a2 to the right at 250. Both start with an alpha of 0, so
  // they are invisible until something raises it.
  for (int k = 1; k <= 2; ++k) {
    Json light = object("a" + std::to_string(k), "a" + std::to_string(k));
    add(light, uiRect({0.5f, 0.5f}, {k == 1 ? -250.0f : 250.0f, 0}, {40, 40}));
    add(light, uiImage(rgba(1, 1, 1, 0), "sprites/light.svg"));
    // Only a1 has an audio source; the signal's sound file is named on the MenuA component below.
    if (k == 1) add(light, quietSource("", 0.5f));
    child(o, light);
  }
  Json flash = component("MenuA");
  flash["a1"] = "a1";
  flash["a2"] = "a2";
  flash["Signal"] = "sounds/menu_signal.wav";
  add(o, flash);
  return o;
}

}  // namespace

Json makeRoomMenu(bool xMode) {
  const glm::vec3 accent = xMode ? kAccentX : kAccent;
  const Json buttonColor = tint(accent * 0.55f, 0.95f);
  Json scene = Json::object();
  scene["comment"] = std::string("The room menu of the ") + (xMode ? "X" : "normal") +
                     " mode (written by tools/levelgen): tap a room to fly it, drag to look "
                     "along the row.";
  Json objects = Json::array();
  // Level with the rooms and at x = 0, so the menu opens centred on the first room.
  Json camera = plainCamera("Menu Camera", {0, 0.4f, -9.5f}, rgba(0.015f, 0.025f, 0.05f));
  Json music = quietSource("sounds/menu_music.wav", 0.6f);
  music["loop"] = true;
  music["playOnAwake"] = true;
  add(camera, music);
  objects.push_back(camera);

  // The wall behind the rooms: dragging it pans the camera.
  Json wall = object("Backdrop", "backdrop");
  // Centred on the second room, and 90 wide, so it spans -40 to 50 and still fills the view when
  // the camera is panned to either end.
  at(wall, {kRoomSpacing, 0, 3});
  add(wall, sprite3d("", {90, 40}, tint(accent * 0.08f)));
  Json wallBox = component("BoxCollider");
  wallBox["size"] = vec(glm::vec3(90, 40, 0.2f));
  add(wall, wallBox);
  Json move = component("MoveCamera");
  move["CameraTransform"] = "camera";
  // The camera may travel from the first room to the last: with three rooms, x from 0 to 5 * 2 =
  // 10.
  move["X_Limites"] = vec(glm::vec2(0, kRoomSpacing * (kRoomsPerMode - 1)));
  move["convertToWorld"] = 0.012;
  move["maxDelta"] = 0.6;
  add(wall, move);
  objects.push_back(wall);
  Json row = object("Rooms");
  // Rooms are built in index order, the same order in which Levels lists their ids further down.
  for (int i = 0; i < kRoomsPerMode; ++i) child(row, room(i, xMode));
  objects.push_back(row);

  Json ui = screenCanvas("UI", "ui");
  Json menu = component("UIofMenu");
  menu["Stars_1"] = "sprites/stars_1.svg";
  menu["Stars_2"] = "sprites/stars_2.svg";
  menu["Stars_3"] = "sprites/stars_3.svg";
  menu["Levels"] = Json::array();
  for (int i = 0; i < kRoomsPerMode; ++i) menu["Levels"].push_back("room" + std::to_string(i));
  // Names the menu of the other mode, which is where the mode button leads: the normal menu points
  // to the X one and the reverse.
  menu["NameOfModeN"] = xMode ? names::scene::Rooms : names::scene::RoomsX;
  menu["SoundOn"] = "sprites/sound_on.svg";
  menu["SoundOff"] = "sprites/sound_off.svg";
  menu["P1"] = "p1";
  menu["P2"] = "p2";
  menu["DistanceText"] = "distance";
  menu["ResetOfSaves"] = false;
  menu["RateImage"] = "rate";
  menu["ImageMove"] = "drag";
  add(ui, menu);
  add(ui, player({"LoadScreen", "UI Social"}));
  add(ui, quietSource("sounds/screen_whoosh.wav"));

  child(ui, label("Title", "", xMode ? "ROOMS  X" : "ROOMS", {0.5f, 1}, {0, -60}, 40));
  child(ui, label("Distance", "distance", "0 meters", {0.5f, 1}, {0, -112}, 22));
  child(ui, lights());
  child(ui, soundButton());
  child(ui, uiButton("Exit", "", "EXIT", {0, 1}, {80, -60}, {120, 56},
                     {{"ui", "UIofMenu", "ExitButton"}}, rgba(0.3f, 0.15f, 0.18f, 0.95f)));
  // The strip above the buttons also pans the camera (the UI's own drag area).
  Json drag = object("Drag", "drag");
  add(drag, uiRect({0.5f, 0}, {0, 150}, {620, 54}));
  add(drag, uiImage(rgba(1, 1, 1, 0.06f), "", true, 26));
  Json trigger = component("EventTrigger");
  // Press and release are passed to the wall's own MoveCamera, so the strip shares its limits and
  // speed instead of keeping a second set.
  trigger["triggers"] = Json::array(
      {{{"event", "pointerDown"}, {"calls", calls({{"backdrop", "MoveCamera", "TouchStart"}})}},
       {{"event", "pointerUp"}, {"calls", calls({{"backdrop", "MoveCamera", "TouchEnd"}})}}});
  add(drag, trigger);
  Json hint = object("Hint");
  add(hint, fullScreen());
  add(hint, uiText("< drag to look along the rooms >", 18, rgba(1, 1, 1, 0.55f)));
  child(drag, hint);
  child(ui, drag);

  // As the click calls LoadScene on "back", the GameLoadLevel component with the scene's name must
  // sit on this button.
  Json back = uiButton("Menu", "back", "MENU", {0, 0}, {110, 60}, {170, 60},
                       {{"back", "GameLoadLevel", "LoadScene"}}, buttonColor);
  Json load = component("GameLoadLevel");
  load["sceneName"] = names::scene::Menu;
  add(back, load);
  child(ui, back);
  child(ui, uiButton("Mode", "", xMode ? "NORMAL MODE" : "X MODE", {1, 0}, {-120, 60}, {200, 60},
                     {{"ui", "UIofMenu", "ChangeModeButton"}}, buttonColor));
  child(ui, uiButton("Social", "", "FOLLOW", {0.5f, 0}, {0, 60}, {170, 60},
                     {{"ui", "UIofMenu", "Social"}}, rgba(0.2f, 0.26f, 0.36f, 0.95f)));
  child(ui, socialLinks(buttonColor));
  child(ui, rateReminder(buttonColor));
  // Added last so that it lies over every other control. It is clear but takes taps, so once
  // switched on it blocks the menu without hiding it; it must start inactive or no button would
  // respond.
  Json cover = object("Cover");
  cover["active"] = false;
  add(cover, fullScreen());
  add(cover, uiImage(rgba(0, 0, 0, 0), "", true));
  child(ui, cover);
  objects.push_back(ui);
  scene["objects"] = objects;
  return scene;
}

}  // namespace levelgen
