/*
 * Builds two object trees for the level menu's canvas: the links with the player's totals, and the
 * rating panel. They are returned separately so that the menu can put its cover between them, yet
 * they depend on each other through ids. The prompt and the menu's rate entry name "ratePanel",
 * while the panel's rate button calls back to "rateLogic". Both trees must therefore end up in the
 * same scene with their ids unchanged.
 */
#include "RoomsLinks.h"

#include <string>

#include "MenuCatalogue.h"
#include "RoomsUi.h"
#include "names/SaveKeys.h"
#include "names/Scenes.h"

namespace levelgen {

namespace {

const Json kButtonColor = rgba(0.16f, 0.36f, 0.5f, 0.95f);

// A button of the row above the menu's hint, `x` from the centre.
Json sceneButton(const std::string& name, const std::string& id, const std::string& label, float x,
                 std::string_view scene) {
  // The click calls LoadScene on the button's own id, so the GameLoadLevel component added below
  // has to stay on this same object.
  Json b = uiButton(name, id, label, {0.5f, 0}, {x, 86}, {190, 44},
                    {{id, "GameLoadLevel", "LoadScene"}}, kButtonColor);
  Json load = component("GameLoadLevel");
  load["sceneName"] = std::string(scene);
  add(b, load);
  return b;
}

// The text starts blank; RatingLine reaches it through the id. The box is 1.6 times the font size
// high, so size 22 gives 35.2.
Json line(const std::string& name, const std::string& id, float y, int size) {
  Json o = object(name, id);
  add(o, uiRect({0, 1}, {110, y}, {200, size * 1.6f}));
  add(o, uiText("", size, rgba(1, 1, 1)));
  return o;
}

Json ratePanel() {
  // The holder itself stays active and carries the RatePanel component that Open and Close are
  // called on; just the content under it starts inactive.
  Json holder = object("Rate Panel", "ratePanel");
  add(holder, fullScreen());
  // While the panel shows, its backdrop keeps taps off the menu behind it.
  Json backdrop = uiImage(rgba(0, 0, 0, 0), "", true);
  backdrop["enabled"] = false;
  add(holder, backdrop);
  Json panel = component("RatePanel");
  panel["background"] = "ratePanel";
  panel["panel"] = "rateContent";
  panel["audio"] = "ratePanel";
  add(holder, panel);
  add(holder, quietSource("sounds/panel_open.wav"));
  Json content = object("Rate Content", "rateContent");
  content["active"] = false;
  add(content, uiRect({0.5f, 0.5f}, {0, 0}, {520, 280}));
  add(content, uiImage(rgba(0.06f, 0.11f, 0.2f, 0.97f), "", true, 22));
  Json ask = object("Ask");
  add(ask, uiRect({0.5f, 0.5f}, {0, 70}, {480, 60}));
  add(ask, uiText("Enjoying the flight? Rate Shardline!", 24, rgba(1, 1, 1)));
  child(content, ask);
  // One tap makes three calls, listed as: open the store link, tell the prompt logic that the
  // player has rated, close the panel.
  Json rate = uiButton("Rate Now", "rateNow", "RATE", {0.5f, 0.5f}, {-100, -60}, {170, 58},
                       {{"rateNow", "LinkButton", "Click"},
                        {"rateLogic", "RateAppLogic", "Rated"},
                        {"ratePanel", "RatePanel", "Close"}},
                       kButtonColor);
  Json link = component("LinkButton");
  link["link"] = std::string(names::key::StorePageUrlDefault);
  add(rate, link);
  child(content, rate);
  // Closes the panel without calling the prompt logic, so Rated is reported by the other button
  // alone.
  child(content, uiButton("Not Now", "", "NOT NOW", {0.5f, 0.5f}, {100, -60}, {170, 58},
                          {{"ratePanel", "RatePanel", "Close"}}, rgba(0.25f, 0.3f, 0.38f)));
  child(holder, content);
  return holder;
}

}  // namespace

// The three buttons of the row are 190 wide and centred at -215, 0 and 215, which leaves gaps of
// 25. A wider button or a fourth one needs new positions.
Json menuLinks() {
  Json root = object("Screens Links");
  add(root, fullScreen());
  child(root,
        sceneButton("Room Menu Button", "roomMenuButton", "ROOMS", -215, names::scene::Rooms));
  child(root,
        sceneButton("Carousel Button", "carouselButton", "CAROUSEL", 0, names::scene::Carousel));
  Json board =
      uiButton("Leaderboard Button", "boardButton", "LEADERBOARD", {0.5f, 0}, {215, 86}, {190, 44},
               {{"boardButton", "Leaderboards", "ShowLeaderBoard"}}, kButtonColor);
  Json boards = component("Leaderboards");
  boards["ratingLine"] = "ratingLine";
  add(board, boards);
  child(root, board);

  // The player's totals, top left.
  Json rating = object("Rating Line", "ratingLine");
  add(rating, uiRect({0, 1}, {0, 0}, {10, 10}));
  Json totals = component("RatingLine");
  totals["starsView"] = "ratingStars";
  totals["distanceView"] = "ratingDistance";
  totals["ratingView"] = "ratingValue";
  totals["starsToRatingMultiplier"] = 100;
  totals["starsKeys"] = Json::array();
  totals["distanceKeys"] = Json::array();
  // Both keys of a level are pushed in the same pass, so the two lists have equal length and the
  // same order. Levels added to the catalogue are counted without a change here.
  for (const CatalogueLevel& level : menuCatalogue()) {
    totals["starsKeys"].push_back(names::key::levelStars(level.index));
    totals["distanceKeys"].push_back(names::key::levelDistance(level.index));
  }
  add(rating, totals);
  child(rating, line("Stars Total", "ratingStars", -40, 22));
  child(rating, line("Distance Total", "ratingDistance", -72, 18));
  child(rating, line("Rating", "ratingValue", -100, 18));
  child(root, rating);

  Json logic = object("Rate Prompt", "rateLogic");
  // Ties the prompt to its partners by id: the totals above, the panel from menuRatePanel() and
  // the entry below.
  Json prompt = component("RateAppLogic");
  prompt["checkKey"] = "RateAppState";
  prompt["ratingLine"] = "ratingLine";
  prompt["ratePanel"] = "ratePanel";
  prompt["rateAppMenuName"] = "rateEntry";
  add(logic, prompt);
  child(root, logic);
  // The menu's rate entry: a text that taps, hidden until the player has been asked.
  Json entry = object("Rate Entry", "rateEntry");
  add(entry, uiRect({0, 1}, {110, -135}, {190, 40}));
  Json text = uiText("RATE US", 22, rgba(1, 0.85f, 0.4f));
  text["raycastTarget"] = true;
  // Only the text is disabled; the entry object and its button remain active.
  text["enabled"] = false;
  add(entry, text);
  Json open = component("Button");
  open["onClick"] = calls({{"ratePanel", "RatePanel", "Open"}});
  add(entry, open);
  child(root, entry);
  return root;
}

Json menuRatePanel() {
  return ratePanel();
}

}  // namespace levelgen
