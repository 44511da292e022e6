/*
 * Builds the one template the menu needs, the level tile, as an object tree stored under its
 * resource name. It starts with the lock, a placeholder name and three empty stars in place,
 * before any level's data is applied.
 */
#include "MenuTemplates.h"

#include "MenuUi.h"
#include "names/Resources.h"

namespace levelgen {

namespace {

using menu::image;
using menu::rect;
using menu::text;

Json levelTile() {
  Json tile = object("Level tile");
  add(tile, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kTileWidth, kTileHeight}));
  // The picture is the tap area; the lock sits over it, the name and the stars under it.
  Json picture = object("Image");
  // The picture hangs from the top edge and covers 10 to 336 units below it, so its middle is at
  // 173, the lock's offset. Change the height and the lock must move too.
  add(picture, rect({0.5f, 1}, {0.5f, 1}, {0, -10}, {580, 326}));
  add(picture, image(rgba(1, 1, 1), "", true, 18));
  child(tile, picture);
  Json lock = object("Lock");
  add(lock, rect({0.5f, 1}, {0.5f, 0.5f}, {0, -173}, {120, 120}));
  add(lock, image(rgba(1, 1, 1, 0.95f), "sprites/menu/lock.svg"));
  child(tile, lock);
  Json name = object("Name");
  add(name, rect({0.5f, 0}, {0.5f, 0}, {0, 66}, {560, 54}));
  add(name, text("Level", 38, rgba(0.92f, 0.97f, 1), "middleCenter"));
  child(tile, name);
  for (int i = 1; i <= 3; ++i) {
    Json star = object("Star " + std::to_string(i));
    // The offsets are -62, 0 and 62; with stars 52 wide this leaves gaps of 10.
    add(star, rect({0.5f, 0}, {0.5f, 0}, {static_cast<float>(i - 2) * 62, 26}, {52, 52}));
    add(star, image(rgba(1, 1, 1), "sprites/menu/star_empty.svg"));
    child(tile, star);
  }
  return tile;
}

}  // namespace

std::vector<TemplateFile> makeMenuTemplates() {
  return {{std::string(names::resource::LevelTile), levelTile()}};
}

}  // namespace levelgen
