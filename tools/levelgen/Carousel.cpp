/*
 * Writes the level-choosing scene as JSON: arrows that page through the levels, a row of buttons
 * that open them, and a canvas with the pages, progress strip, medal and indicator. Objects refer
 * to one another by string ids such as "page0", "strip0" or "way", so an id given to an object
 * must match the one written into the components. Page, strip cell and button number i all belong
 * to levels[i], and the arrays inside the components follow the same order.
 */
#include "Carousel.h"

#include "RoomsUi.h"
#include "names/SaveKeys.h"
#include "names/Scenes.h"

namespace levelgen {

namespace {

constexpr float kSlot = 60;  // the indicator's step between pages (canvas units)

// Four pictures are reused in turn: i = 3 gives room_4 and i = 4 starts again at room_1.
std::string picture(int i) {
  return "sprites/room_" + std::to_string(i % 4 + 1) + ".svg";
}

// Ids count from 0, while the objects' display names count from 1. The result must match the ids
// set in page and in the progress strip; n = 0 gives an empty array.
Json idList(const std::string& prefix, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(prefix + std::to_string(i));
  return a;
}

// The fields every carousel button shares with the holder.
Json carouselBase(const std::vector<CatalogueLevel>& levels) {
  const int n = static_cast<int>(levels.size());
  Json b = component("Base");
  b["ObjectAssemble"] = "holder";
  b["Rooms"] = idList("page", n);
  // These four names must match the clips that page gives to its player.
  b["aRight1"] = "Page In Right";
  b["aRight2"] = "Page Out Left";
  b["aLeft1"] = "Page Out Right";
  b["aLeft2"] = "Page In Left";
  b["SoundL"] = "sounds/page_prev.wav";
  b["SoundR"] = "sounds/page_next.wav";
  b["StarsRe"] = Json::array();
  // A level's medal is its stars, kept under its agreed index.
  for (const CatalogueLevel& l : levels) b["StarsRe"].push_back(names::key::levelStars(l.index));
  b["Med"] = "medal";
  // Ordered by stars, from none to three, so the position in the list is the star count.
  b["MedSprites"] = Json::array({"sprites/medal_none.svg", "sprites/stars_1.svg",
                                 "sprites/stars_2.svg", "sprites/stars_3.svg"});
  b["PontWay"] = "way";
  b["WayObject"] = "way";
  return b;
}

// Each arrow carries the full set of carousel fields and differs from the holder only by its tap
// flag: TapUp for next, TapDown for previous.
Json arrow(const std::string& name, bool next, const std::vector<CatalogueLevel>& levels) {
  Json o = object(name);
  at(o, {next ? 2.3f : -2.3f, -3.9f, 0});
  Json face = sprite3d("sprites/arrow.svg", {1.3f, 1.3f}, rgba(1, 1, 1));
  // One picture serves both arrows, mirrored for the previous one.
  face["flipX"] = !next;
  add(o, face);
  Json box = component("BoxCollider");
  box["size"] = vec(glm::vec3(1.3f, 1.3f, 0.2f));
  add(o, box);
  Json b = carouselBase(levels);
  b[next ? "TapUp" : "TapDown"] = true;
  add(o, b);
  add(o, quietSource());
  return o;
}

Json page(int i, const std::string& title) {
  Json p = object("Page " + std::to_string(i + 1), "page" + std::to_string(i));
  // Only the first page starts visible, which agrees with the indicator starting on its first
  // point.
  p["active"] = i == 0;
  add(p, uiRect({0.5f, 0.5f}, {0, 70}, {560, 250}));
  add(p, uiImage(rgba(0.06f, 0.11f, 0.2f, 0.92f), "", false, 24));
  add(p, player({"Page In Right", "Page Out Left", "Page Out Right", "Page In Left"}));
  Json pic = object("Picture");
  add(pic, uiRect({0.5f, 0.5f}, {-140, 0}, {190, 190}));
  add(pic, uiImage(rgba(1, 1, 1), picture(i)));
  child(p, pic);
  Json name = object("Name");
  add(name, uiRect({0.5f, 0.5f}, {120, 60}, {300, 60}));
  add(name, uiText(title, 34, rgba(1, 1, 1)));
  child(p, name);
  return p;
}

}  // namespace

Json makeCarousel(const std::vector<CatalogueLevel>& levels) {
  const int n = static_cast<int>(levels.size());
  Json scene = Json::object();
  scene["comment"] =
      "The room carousel (written by tools/levelgen): slide through the levels with the arrows, "
      "tap a level's button below to fly it once it is open.";
  Json objects = Json::array();
  objects.push_back(plainCamera("Carousel Camera", {0, 0, -10}, rgba(0.02f, 0.03f, 0.06f)));
  Json music = object("Music", "music");
  Json source = quietSource("sounds/menu_music.wav", 0.6f);
  source["loop"] = true;
  source["playOnAwake"] = true;
  add(music, source);
  objects.push_back(music);

  Json holder = object("Carousel", "holder");
  add(holder, carouselBase(levels));
  objects.push_back(holder);
  objects.push_back(arrow("Previous", false, levels));
  objects.push_back(arrow("Next", true, levels));
  // One button per level, in a row above the arrows; the first paints the progress strip.
  Json buttons = object("Level Buttons");
  const float spacing = 1.5f;
  for (int i = 0; i < n; ++i) {
    Json b = object("Level " + std::to_string(i + 1));
    // Centres the row on x = 0 whatever the count: four levels stand at -2.25, -0.75, 0.75 and
    // 2.25. The row does not wrap, so it widens by 1.5 with each level.
    at(b, {(static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)) * spacing, -2.3f, 0});
    add(b, sprite3d(picture(i), {1.2f, 1.2f}, rgba(1, 1, 1)));
    Json box = component("BoxCollider");
    box["size"] = vec(glm::vec3(1.2f, 1.2f, 0.2f));
    add(b, box);
    Json open = component("BaseOpen");
    open["ThisBase"] = i == 0;
    open["Levels"] = idList("strip", n);
    // Every button carries the lists for all levels, not just its own. Open picture, lock picture
    // and scene name share one index, so the lists must stay equally long and in the same order.
    open["OpenLevels"] = Json::array();
    open["BlokLevels"] = Json::array();
    for (int k = 0; k < n; ++k) {
      open["OpenLevels"].push_back(picture(k));
      open["BlokLevels"].push_back("sprites/lock.svg");
    }
    // The button's own place in those lists, counted from 0.
    open["LevelsList"] = i;
    open["LevelsListName"] = Json::array();
    for (const CatalogueLevel& l : levels) open["LevelsListName"].push_back(l.scene);
    open["MusicPlay"] = "music";
    open["Fon2"] = "cover";
    open["Fon2GO"] = "cover";
    open["Loading"] = "loading";
    open["Sound"] = "sounds/level_enter.wav";
    add(b, open);
    add(b, quietSource());
    child(buttons, b);
  }
  objects.push_back(buttons);

  Json canvas = screenCanvas("Canvas");
  Json title = object("Title");
  add(title, uiRect({0.5f, 1}, {0, -50}, {700, 60}));
  add(title, uiText("CAROUSEL", 40, rgba(1, 1, 1)));
  child(canvas, title);
  Json strip = object("Progress");
  add(strip, uiRect({0.5f, 1}, {0, -110}, {10, 10}));
  for (int i = 0; i < n; ++i) {
    Json s = object("Strip " + std::to_string(i + 1), "strip" + std::to_string(i));
    // Cells are 44 wide at a step of 54, which leaves gaps of 10, and the strip is centred in the
    // same way as the buttons. All cells start as locks.
    add(s, uiRect({0.5f, 0.5f},
                  {(static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)) * 54, 0}, {44, 44}));
    add(s, uiImage(rgba(1, 1, 1), "sprites/lock.svg"));
    child(strip, s);
  }
  child(canvas, strip);
  for (int i = 0; i < n; ++i) child(canvas, page(i, levels[i].publicName));
  Json medal = object("Medal", "medal");
  add(medal, uiRect({0.5f, 0.5f}, {120, 20}, {200, 66}));
  Json medalImage = uiImage(rgba(1, 1, 1), "sprites/medal_none.svg");
  // A horizontal fill from the left lets the medal be shown in part, growing to the right.
  medalImage["imageType"] = "filled";
  medalImage["fillMethod"] = "horizontal";
  medalImage["fillOrigin"] = "left";
  add(medal, medalImage);
  child(canvas, medal);
  Json way = object("Indicator", "way");
  // The starting x must equal the first entry of PointPosition below. With four levels both are
  // -90, and the points follow at -30, 30 and 90.
  add(way, uiRect({0.5f, 0.5f}, {-kSlot * 0.5f * static_cast<float>(n - 1), -80}, {22, 22}));
  add(way, uiImage(rgba(0.37f, 0.82f, 1), "sprites/light.svg"));
  Json basis = component("BasisWay");
  basis["SpritesBase"] = "way";
  basis["PointPosition"] = Json::array();
  for (int i = 0; i < n; ++i)
    basis["PointPosition"].push_back(kSlot *
                                     (static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)));
  add(way, basis);
  child(canvas, way);
  // The click entry names this button's own id, a component and its method, so the GameLoadLevel
  // added below has to sit on this same object.
  Json back = uiButton("Menu", "back", "MENU", {0, 1}, {100, -50}, {150, 56},
                       {{"back", "GameLoadLevel", "LoadScene"}}, rgba(0.2f, 0.45f, 0.55f, 0.95f));
  Json load = component("GameLoadLevel");
  load["sceneName"] = names::scene::Menu;
  add(back, load);
  child(canvas, back);
  // The cover and its loading text both start inactive. Their ids are the ones every level button
  // holds in Fon2, Fon2GO and Loading, so renaming either means changing the buttons too.
  Json cover = object("Cover", "cover");
  cover["active"] = false;
  add(cover, fullScreen());
  add(cover, uiImage(rgba(0, 0, 0, 0), "", true));
  Json loading = object("Loading", "loading");
  loading["active"] = false;
  add(loading, uiRect({0.5f, 0.5f}, {0, 0}, {500, 60}));
  add(loading, uiText("Loading...", 30, rgba(1, 1, 1)));
  child(cover, loading);
  child(canvas, cover);
  objects.push_back(canvas);
  scene["objects"] = objects;
  return scene;
}

}  // namespace levelgen
