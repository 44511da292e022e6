/*
 * Reads the scenes that scenes.json lists and gathers their runs, catalogue, rating line and room
 * menus before comparing anything, since a menu may be listed ahead of the levels it names. The
 * catalogue entries are matched to runs first, then the rooms, and last come the runs that neither
 * step took. Mismatches are collected as text so that one pass can report many, while a file that
 * cannot be read or parsed throws and ends the reading.
 */
#include "Campaign.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "names/SaveKeys.h"

namespace levelcheck {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Calls `fn` on every component object ({"type": ...}) anywhere in a scene file.
template <class Fn>
void forEachComponent(const json& node, const Fn& fn) {
  if (node.is_object()) {
    // The const operator[] requires the key to exist, so contains() has to come first. The search
    // then goes on inside the component, which may hold others.
    if (node.contains("type") && node["type"].is_string()) fn(node);
    for (const auto& [key, value] : node.items()) forEachComponent(value, fn);
  } else if (node.is_array()) {
    for (const auto& value : node) forEachComponent(value, fn);
  }
}

// A field that is absent or not a string gives "", which later shows up as a key that differs from
// the expected one.
std::string text(const json& component, const char* field) {
  auto it = component.find(field);
  return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> texts(const json& component, const char* field) {
  std::vector<std::string> out;
  auto it = component.find(field);
  if (it == component.end() || !it->is_array()) return out;
  // A value that is not a string is kept as its JSON text instead of being dropped, so later
  // entries keep their index: ["a", 5, "b"] gives "a", "5", "b".
  for (const auto& v : *it) out.push_back(v.is_string() ? v.get<std::string>() : v.dump());
  return out;
}

std::string quoteList(const std::vector<std::string>& list) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", \"" : "\"") + list[i] + "\"";
  return out + "]";
}

// A level's records are numbered by its place in the whole campaign: "LevelN" keeps
// "LevelND"/"LevelNStars" even while a branch's catalogue lacks some levels before it.
int recordOf(const std::string& scene, int catalogueIndex) {
  // "Level12" gives 11. A bare "Level" fails the size test and never reaches stoi, and "Level2b"
  // fails the digit test; both fall back to the catalogue index.
  if (scene.rfind("Level", 0) == 0 && scene.size() > 5 &&
      scene.find_first_not_of("0123456789", 5) == std::string::npos) {
    return std::stoi(scene.substr(5)) - 1;
  }
  return catalogueIndex;
}

// Filled by readScene over the whole scene list. The catalogue and rating lists are parallel:
// entry i of each belongs to the same level.
struct Found {
  std::vector<Level> runs;  // scenes with a run controller, scene-list order
  std::vector<std::string> catalogueScenes, catalogueStars, ratingStars, ratingDistances;
  std::vector<std::string> roomScenes;  // named by the room menus, in their order
  bool haveCatalogue = false, haveRating = false;
};

void readScene(const fs::path& file, const std::string& scene, Found& f) {
  Level level;
  level.scene = scene;
  forEachComponent(readJson(file), [&](const json& c) {
    const std::string type = c["type"];
    if (type == "BaseSystem") {
      level.kind = "time";
      level.distanceKey = text(c, "keyDistance");
      level.starsKey = text(c, "keyStars");
      level.rateKey = text(c, "keyRate");
    } else if (type == "SystemKilling" && level.kind.empty()) {
      // BaseSystem overwrites the kind and this branch fills only an empty one, so a scene with
      // both is "time" whichever is visited first.
      level.kind = "reserve";
    } else if (type == "Finish") {
      level.distanceKey = text(c, "AssembleName");
      level.starsKey = text(c, "starsKey");
    } else if (type == "LevelsGenerator") {
      // The lists are replaced, not extended, so the last LevelsGenerator visited counts;
      // RatingLine works the same way.
      f.haveCatalogue = true;
      f.catalogueScenes = texts(c, "sceneNames");
      f.catalogueStars = texts(c, "starsKeys");
    } else if (type == "RatingLine") {
      f.haveRating = true;
      f.ratingStars = texts(c, "starsKeys");
      f.ratingDistances = texts(c, "distanceKeys");
    } else if (type == "Rooms") {
      // Several menus may offer one room. It keeps its first place, and that place becomes its
      // index.
      const std::string room = text(c, "SceneName");
      if (std::find(f.roomScenes.begin(), f.roomScenes.end(), room) == f.roomScenes.end())
        f.roomScenes.push_back(room);
    }
  });
  // The kind marks a scene as a run. A menu scene has none and stays out of the runs, but what it
  // added to `f` remains; a Finish alone does not make a level either.
  if (!level.kind.empty()) f.runs.push_back(level);
}

// Records a mismatch and lets the caller go on, so one level can report several wrong keys. `what`
// is the subject of the message, as in: Level2: its own stars key is "", expected "Level2Stars".
void expect(std::vector<std::string>& failures, const Level& level, const std::string& what,
            const std::string& got, const std::string& want) {
  if (got != want)
    failures.push_back(level.scene + ": " + what + " is \"" + got + "\", expected \"" + want +
                       "\"");
}

}  // namespace

nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    // The parser's own message does not say which file it was reading, so the path is put in
    // front.
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

Campaign readCampaign(const fs::path& content) {
  const fs::path scenes = content / "scenes";
  const json list = readJson(scenes / "scenes.json");
  Campaign out;
  std::vector<std::string>& failures = out.failures;
  Found f;
  std::set<std::string> listed;
  // Without a "scenes" entry the loop does nothing and the absent catalogue and rating line are
  // reported below. An entry that is not a string throws.
  for (const auto& name : list.value("scenes", json::array())) {
    const std::string scene = name.get<std::string>();
    // A second reading would put the same run into the list twice, so the repeat is reported and
    // skipped.
    if (!listed.insert(scene).second) {
      failures.push_back("scenes.json lists \"" + scene + "\" twice");
      continue;
    }
    const fs::path file = scenes / (scene + ".json");
    // Checked here because readJson would throw, and one absent scene should not hide the findings
    // about the others.
    if (!fs::exists(file)) {
      failures.push_back(scene + ": in scenes.json but " + file.string() + " is missing");
      continue;
    }
    readScene(file, scene, f);
  }
  if (!f.haveCatalogue)
    failures.push_back("catalogue: no LevelsGenerator in the scene list's scenes");
  if (!f.haveRating) failures.push_back("rating line: no RatingLine in the scene list's scenes");
  if (f.catalogueStars.size() != f.catalogueScenes.size())
    failures.push_back("catalogue: " + std::to_string(f.catalogueScenes.size()) +
                       " scene names but " + std::to_string(f.catalogueStars.size()) +
                       " star keys");
  // Without a rating line the message above is enough. The distance keys are compared by count
  // alone here; their values are checked level by level below.
  if (f.haveRating &&
      (f.ratingStars != f.catalogueStars || f.ratingDistances.size() != f.catalogueScenes.size()))
    failures.push_back("rating line: star keys " + quoteList(f.ratingStars) + " / distance keys " +
                       quoteList(f.ratingDistances) + " do not match the catalogue's star keys " +
                       quoteList(f.catalogueStars));
  // Two entries on one key would share one record: finishing either shows stars on both.
  std::map<std::string, std::size_t> firstWithKey;
  for (std::size_t i = 0; i < f.catalogueStars.size(); ++i) {
    // emplace leaves an existing entry alone, so each repeat is reported against the first user of
    // the key: for A, B, A the entries are 0 and 2.
    auto [it, fresh] = firstWithKey.emplace(f.catalogueStars[i], i);
    if (!fresh)
      failures.push_back("catalogue entries " + std::to_string(it->second) + " and " +
                         std::to_string(i) + " share the stars key \"" + f.catalogueStars[i] +
                         "\"");
  }

  std::set<std::string> inCatalogue;
  for (std::size_t i = 0; i < f.catalogueScenes.size(); ++i) {
    const std::string& scene = f.catalogueScenes[i];
    auto found = std::find_if(f.runs.begin(), f.runs.end(),
                              [&](const Level& l) { return l.scene == scene && !l.room; });
    // A rate key marks a room, which may not stand in the catalogue.
    if (found == f.runs.end() || !found->rateKey.empty()) {
      failures.push_back("catalogue entry " + std::to_string(i) + " \"" + scene +
                         "\": not a level of the scene list");
      continue;
    }
    if (!inCatalogue.insert(scene).second) {
      failures.push_back("catalogue entry " + std::to_string(i) + " \"" + scene +
                         "\": already in the catalogue");
      continue;
    }
    Level level = *found;
    level.index = static_cast<int>(i);
    // Index and record can differ: with the catalogue Level1, Level3 the second entry has index 1
    // but record 2, and its keys must be those of Level3.
    level.record = recordOf(scene, level.index);
    const std::string stars = names::key::levelStars(level.record);
    const std::string distance = names::key::levelDistance(level.record);
    expect(failures, level, "its own stars key", level.starsKey, stars);
    expect(failures, level, "its own distance key", level.distanceKey, distance);
    // The key lists can be shorter than the catalogue, which was reported above; the size tests
    // here and below keep the index in range.
    if (i < f.catalogueStars.size())
      expect(failures, level, "the catalogue's stars key", f.catalogueStars[i], stars);
    if (i < f.ratingStars.size())
      expect(failures, level, "the rating line's stars key", f.ratingStars[i], stars);
    if (i < f.ratingDistances.size())
      expect(failures, level, "the rating line's distance key", f.ratingDistances[i], distance);
    out.levels.push_back(level);
  }

  // The rooms of the room menus: their records are named after their scenes.
  for (std::size_t i = 0; i < f.roomScenes.size(); ++i) {
    const std::string& scene = f.roomScenes[i];
    auto found = std::find_if(f.runs.begin(), f.runs.end(),
                              [&](const Level& l) { return l.scene == scene; });
    // readScene takes a rate key from BaseSystem alone, the component that makes a scene "time",
    // so a reserve scene could not hold a room's records.
    if (found == f.runs.end() || found->kind != "time") {
      failures.push_back("room \"" + scene + "\" of a room menu: not a time-budget scene of the " +
                         "scene list");
      continue;
    }
    Level room = *found;
    room.room = true;
    // Rooms are counted from 0 apart from the catalogue, and `record` stays -1 because their keys
    // come from the scene name.
    room.index = static_cast<int>(i);
    expect(failures, room, "its distance key", room.distanceKey,
           scene + std::string(names::key::RoomDistanceSuffix));
    expect(failures, room, "its rate key", room.rateKey,
           scene + std::string(names::key::RoomRateSuffix));
    out.levels.push_back(room);
  }

  for (const Level& l : f.runs) {
    // Looks in the accepted levels, not the catalogue, so a run whose entry was turned down above
    // is reported here as well. The rate key decides which of the two messages fits.
    const bool known = std::any_of(out.levels.begin(), out.levels.end(),
                                   [&](const Level& k) { return k.scene == l.scene; });
    if (!known && l.rateKey.empty())
      failures.push_back(l.scene + ": a level of the scene list not in the catalogue");
    if (!known && !l.rateKey.empty())
      failures.push_back(l.scene + ": a room (rate record \"" + l.rateKey +
                         "\") that no room menu offers");
  }
  return out;
}

}  // namespace levelcheck
