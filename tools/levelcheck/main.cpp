// levelcheck: the level validator and balance report (see CMakeLists.txt for the command lines).
// The levels are the scenes of content/scenes/scenes.json with a run controller; each run is a
// headless `shardline` process whose JSON report ("run", "log", "settings") is read back.

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "names/SaveKeys.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Options {
  std::string shardline = SHARDLINE_EXE;
  fs::path content = LEVELCHECK_CONTENT_DIR;
  int jobs = 6;
  std::vector<std::uint64_t> seeds = {1, 7, 2024};
  bool skills = false;
  std::string markdown;
  std::vector<std::string> only;
  bool list = false;  // print the levels, catalogue order, and stop
};

struct Level {
  std::string scene;
  std::string kind;  // "time" or "reserve"
  std::string distanceKey, starsKey;
  std::string rateKey;  // a room of the room menu (its own rate record), not a campaign level
  int index = -1;       // in the catalogue
  int record = -1;      // i of its records "Level{i+1}D" / "Level{i+1}Stars"
};

struct Run {
  const Level* level = nullptr;
  std::uint64_t seed = 1;
  double skill = 1;
  bool taps = true;
  json report;
  std::string error;
};

const double kSkills[] = {1.0, 0.7, 0.4};
// A run without taps gets this long to end by itself (running seconds).
constexpr double kNoTapSeconds = 240;

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, sep);)
    if (!part.empty()) out.push_back(part);
  return out;
}

json readJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

// Calls `fn` on every component object ({"type": ...}) anywhere in a scene file.
template <class Fn>
void forEachComponent(const json& node, const Fn& fn) {
  if (node.is_object()) {
    if (node.contains("type") && node["type"].is_string()) fn(node);
    for (const auto& [key, value] : node.items()) forEachComponent(value, fn);
  } else if (node.is_array()) {
    for (const auto& value : node) forEachComponent(value, fn);
  }
}

std::string text(const json& component, const char* field) {
  auto it = component.find(field);
  return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> texts(const json& component, const char* field) {
  std::vector<std::string> out;
  auto it = component.find(field);
  if (it == component.end() || !it->is_array()) return out;
  for (const auto& v : *it) out.push_back(v.is_string() ? v.get<std::string>() : v.dump());
  return out;
}

std::string quoteList(const std::vector<std::string>& list) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", \"" : "\"") + list[i] + "\"";
  return out + "]";
}

// The scene list's levels, and every key mismatch between them, the catalogue and the rating
// line, as failure messages.
std::vector<Level> readLevels(const Options& o, std::vector<std::string>& failures) {
  const fs::path scenes = o.content / "scenes";
  const json list = readJson(scenes / "scenes.json");
  std::vector<Level> levels;
  std::vector<std::string> catalogueScenes, catalogueStars, ratingStars, ratingDistances;
  bool haveCatalogue = false, haveRating = false;
  for (const auto& name : list.value("scenes", json::array())) {
    const std::string scene = name.get<std::string>();
    const fs::path file = scenes / (scene + ".json");
    if (!fs::exists(file)) {
      failures.push_back(scene + ": in scenes.json but " + file.string() + " is missing");
      continue;
    }
    Level level{scene, "", "", "", "", -1};
    forEachComponent(readJson(file), [&](const json& c) {
      const std::string type = c["type"];
      if (type == "BaseSystem") {
        level.kind = "time";
        level.distanceKey = text(c, "keyDistance");
        level.starsKey = text(c, "keyStars");
        level.rateKey = text(c, "keyRate");
      } else if (type == "SystemKilling" && level.kind.empty()) {
        level.kind = "reserve";
      } else if (type == "Finish") {
        level.distanceKey = text(c, "AssembleName");
        level.starsKey = text(c, "starsKey");
      } else if (type == "LevelsGenerator") {
        haveCatalogue = true;
        catalogueScenes = texts(c, "sceneNames");
        catalogueStars = texts(c, "starsKeys");
      } else if (type == "RatingLine") {
        haveRating = true;
        ratingStars = texts(c, "starsKeys");
        ratingDistances = texts(c, "distanceKeys");
      }
    });
    if (!level.kind.empty() && level.rateKey.empty()) levels.push_back(level);
    if (!level.rateKey.empty())
      std::fprintf(stderr, "  %s: a room (rate record \"%s\"), not a campaign level: skipped\n",
                   scene.c_str(), level.rateKey.c_str());
  }
  if (!haveCatalogue)
    failures.push_back("catalogue: no LevelsGenerator in the scene list's scenes");
  if (!haveRating) failures.push_back("rating line: no RatingLine in the scene list's scenes");
  if (catalogueStars.size() != catalogueScenes.size())
    failures.push_back("catalogue: " + std::to_string(catalogueScenes.size()) +
                       " scene names but " + std::to_string(catalogueStars.size()) + " star keys");
  if (haveRating &&
      (ratingStars != catalogueStars || ratingDistances.size() != catalogueScenes.size()))
    failures.push_back("rating line: star keys " + quoteList(ratingStars) + " / distance keys " +
                       quoteList(ratingDistances) + " do not match the catalogue's star keys " +
                       quoteList(catalogueStars));
  for (std::size_t i = 0; i < catalogueScenes.size(); ++i) {
    auto level = std::find_if(levels.begin(), levels.end(),
                              [&](const Level& l) { return l.scene == catalogueScenes[i]; });
    if (level == levels.end()) {
      failures.push_back("catalogue entry " + std::to_string(i) + " \"" + catalogueScenes[i] +
                         "\": not a level of the scene list");
      continue;
    }
    level->index = static_cast<int>(i);
    // A level's records are numbered by its place in the whole campaign: "LevelN" keeps
    // "LevelND"/"LevelNStars" even while a branch's catalogue lacks some levels before it.
    int record = static_cast<int>(i);
    if (level->scene.rfind("Level", 0) == 0 && level->scene.size() > 5 &&
        level->scene.find_first_not_of("0123456789", 5) == std::string::npos) {
      record = std::stoi(level->scene.substr(5)) - 1;
    }
    level->record = record;
    const std::string stars = names::key::levelStars(record);
    const std::string distance = names::key::levelDistance(record);
    auto expect = [&](const std::string& what, const std::string& got, const std::string& want) {
      if (got != want)
        failures.push_back(level->scene + ": " + what + " is \"" + got + "\", expected \"" + want +
                           "\"");
    };
    expect("its own stars key", level->starsKey, stars);
    expect("its own distance key", level->distanceKey, distance);
    if (i < catalogueStars.size()) expect("the catalogue's stars key", catalogueStars[i], stars);
    if (i < ratingStars.size()) expect("the rating line's stars key", ratingStars[i], stars);
    if (i < ratingDistances.size())
      expect("the rating line's distance key", ratingDistances[i], distance);
  }
  for (const Level& l : levels)
    if (l.index < 0)
      failures.push_back(l.scene + ": a level of the scene list not in the catalogue");
  return levels;
}

std::string shellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

void play(const Options& o, Run& run) {
  char dir[] = "/tmp/levelcheck.XXXXXX";
  if (!mkdtemp(dir)) {
    run.error = "cannot make a data folder in /tmp";
    return;
  }
  const fs::path data(dir);
  const fs::path report = data / "report.json";
  std::ostringstream cmd;
  cmd << shellQuote(o.shardline) << " --headless --scene " << shellQuote(run.level->scene)
      << " --content " << shellQuote(o.content.string()) << " --data-dir "
      << shellQuote((data / "data").string()) << " --seed " << run.seed << " --report "
      << shellQuote(report.string());
  if (run.taps) {
    cmd << " --autoplay --autoplay-skill " << run.skill;
  } else {
    cmd << " --seconds " << kNoTapSeconds;
  }
  cmd << " >" << shellQuote((data / "out.txt").string()) << " 2>&1";
  const int status = std::system(cmd.str().c_str());
  if (status != 0) {
    std::ifstream out(data / "out.txt");
    std::string all((std::istreambuf_iterator<char>(out)), {});
    run.error = "shardline exited with " + std::to_string(WEXITSTATUS(status)) + ": " + all;
  } else {
    try {
      run.report = readJson(report);
    } catch (const std::exception& e) {
      run.error = e.what();
    }
  }
  std::error_code ec;
  fs::remove_all(data, ec);
}

void playAll(const Options& o, std::vector<Run>& runs) {
  std::atomic<std::size_t> next{0}, done{0};
  std::mutex printing;
  auto worker = [&] {
    for (std::size_t i; (i = next++) < runs.size();) {
      play(o, runs[i]);
      std::lock_guard lock(printing);
      std::fprintf(stderr, "\r[%zu/%zu runs]", ++done, runs.size());
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < std::max(1, o.jobs); ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  std::fprintf(stderr, "\n");
}

std::vector<std::string> warnings(const json& report) {
  std::vector<std::string> out;
  for (const auto& line : report.value("log", json::array()))
    if (line.value("level", "") != "info") out.push_back(line.value("text", ""));
  return out;
}

std::string runName(const Run& r) {
  std::ostringstream s;
  s << r.level->scene << " ";
  if (!r.taps) {
    s << "no taps";
  } else {
    s << "autoplay seed " << r.seed;
    if (r.skill < 1) s << " skill " << r.skill;
  }
  return s.str();
}

// The failures of one run against what it should do.
void check(const Run& r, std::vector<std::string>& failures) {
  const std::string name = runName(r);
  if (!r.error.empty()) {
    failures.push_back(name + ": " + r.error);
    return;
  }
  for (const std::string& w : warnings(r.report))
    failures.push_back(name + ": logged \"" + w + "\"");
  const json run = r.report.value("run", json());
  if (!run.is_object()) {
    failures.push_back(name + ": no run controller seen on \"Main Camera\"");
    return;
  }
  const bool finished = run.value("finished", false);
  const int stars = run.value("stars", 0);
  if (!r.taps) {
    if (finished) failures.push_back(name + ": finished the level without a single tap");
    return;
  }
  if (r.skill < 1) return;  // weaker players only report
  if (!finished) {
    failures.push_back(name + ": did not finish (" +
                       (run.value("ended", false) ? "the run ended" : "still running") + " at " +
                       std::to_string(run.value("endedAt", -1.0)) + " s)");
  } else if (stars < 2) {
    failures.push_back(name + ": finished with " + std::to_string(stars) + " star(s), wanted 2+");
  }
  const json settings = r.report.value("settings", json::object());
  if (finished && settings.value(r.level->starsKey, -1) != stars)
    failures.push_back(name + ": stored \"" + r.level->starsKey + "\" is " +
                       settings.value(r.level->starsKey, json(nullptr)).dump() + ", the run got " +
                       std::to_string(stars));
}

std::string balanceLine(const Run& r) {
  std::ostringstream s;
  s << std::left << std::setw(10) << r.level->scene << std::setw(8) << r.level->kind;
  const json run = r.report.value("run", json());
  if (!run.is_object()) return s.str() + (r.error.empty() ? "no run" : "run failed");
  s << std::right << std::fixed << std::setprecision(1) << std::setw(6)
    << run.value("endedAt", -1.0) << " s  " << (r.level->kind == "time" ? "budget" : "reserve")
    << " left " << std::setw(4) << static_cast<int>(run.value("shareLeft", 0.0) * 100 + 0.5)
    << "%  stars " << run.value("stars", 0) << "  glass " << run.value("glassBroken", 0) << "/"
    << run.value("glassTotal", 0) << "  hits " << run.value("obstacleHits", 0)
    << (run.value("finished", false) ? "" : "  (not finished)");
  return s.str();
}

int starsOf(const Run& r) {
  const json run = r.report.value("run", json());
  return run.is_object() && run.value("finished", false) ? run.value("stars", 0) : 0;
}

void writeMarkdown(const std::string& file, const std::vector<Level>& levels,
                   const std::vector<Run>& runs) {
  std::ofstream out(file);
  out << "# Campaign balance\n\n"
         "Written by `build/tools/levelcheck/levelcheck --skills --markdown docs/balance.md` "
         "(do not edit by hand; run it again after a level changes). Stars of one autoplay run "
         "(seed 1) per level at three skills of the autoplay player (`--autoplay-skill`: 1 is the "
         "best player; a weaker one reacts later, aims worse, overlooks some targets, taps slower "
         "and "
         "judges obstacles worse); 0 is a run that did not finish. The balance columns are the "
         "skill-1 run's.\n\n"
         "| # | level | kind | skill 1 | skill 0.7 | skill 0.4 | end (s) | left | glass | hits |\n"
         "|---|---|---|---|---|---|---|---|---|---|\n";
  for (const Level& l : levels) {
    out << "| " << l.index + 1 << " | " << l.scene << " | " << l.kind;
    const Run* best = nullptr;
    for (double k : kSkills) {
      for (const Run& r : runs) {
        if (r.level != &l || !r.taps || r.seed != 1 || r.skill != k) continue;
        out << " | " << starsOf(r);
        if (k == 1.0) best = &r;
      }
    }
    const json run = best ? best->report.value("run", json()) : json();
    if (run.is_object()) {
      out << " | " << std::fixed << std::setprecision(1) << run.value("endedAt", -1.0) << " | "
          << static_cast<int>(run.value("shareLeft", 0.0) * 100 + 0.5) << "% | "
          << run.value("glassBroken", 0) << "/" << run.value("glassTotal", 0) << " | "
          << run.value("obstacleHits", 0) << " |\n";
    } else {
      out << " | | | | |\n";
    }
  }
  if (!out) throw std::runtime_error(file + ": cannot be written");
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    if (a == "--shardline") {
      o.shardline = value();
    } else if (a == "--content") {
      o.content = value();
    } else if (a == "--jobs") {
      o.jobs = std::stoi(value());
    } else if (a == "--seeds") {
      o.seeds.clear();
      for (const auto& s : split(value(), ',')) o.seeds.push_back(std::stoull(s));
    } else if (a == "--skills") {
      o.skills = true;
    } else if (a == "--markdown") {
      o.markdown = value();
      o.skills = true;
    } else if (a == "--list") {
      o.list = true;
    } else if (a == "--only") {
      o.only = split(value(), ',');
    } else {
      throw std::invalid_argument(
          "unknown option " + a +
          "\nUsage: levelcheck [--jobs N] [--seeds 1,7,2024] [--skills] [--markdown FILE] "
          "[--only Level1,...] [--list] [--content DIR] [--shardline PATH]");
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = parse(argc, argv);
    std::vector<std::string> failures;
    std::vector<Level> levels = readLevels(o, failures);
    if (!o.only.empty()) {
      std::erase_if(levels, [&](const Level& l) {
        return std::find(o.only.begin(), o.only.end(), l.scene) == o.only.end();
      });
    }
    if (o.list) {
      std::sort(levels.begin(), levels.end(),
                [](const Level& a, const Level& b) { return a.index < b.index; });
      for (const Level& l : levels) std::printf("%s\n", l.scene.c_str());
      return 0;
    }
    std::vector<Run> runs;
    for (const Level& l : levels) {
      for (std::uint64_t seed : o.seeds) runs.push_back({&l, seed, 1.0, true, {}, {}});
      runs.push_back({&l, 1, 1.0, false, {}, {}});
      if (o.skills)
        for (double k : {0.7, 0.4}) runs.push_back({&l, 1, k, true, {}, {}});
    }
    std::printf("levelcheck: %zu levels, %zu runs, %d at a time\n", levels.size(), runs.size(),
                o.jobs);
    playAll(o, runs);
    for (const Run& r : runs) check(r, failures);

    std::printf("\nBalance (autoplay, seed %llu, skill 1):\n",
                static_cast<unsigned long long>(o.seeds.empty() ? 1 : o.seeds.front()));
    for (const Level& l : levels)
      for (const Run& r : runs)
        if (r.level == &l && r.taps && r.skill == 1.0 && r.seed == o.seeds.front())
          std::printf("  %s\n", balanceLine(r).c_str());
    if (o.skills) {
      std::printf("\nStars by skill (seed 1; 0 = not finished):\n  %-10s %5s %5s %5s\n", "level",
                  "1", "0.7", "0.4");
      for (const Level& l : levels) {
        std::printf("  %-10s", l.scene.c_str());
        for (double k : kSkills)
          for (const Run& r : runs)
            if (r.level == &l && r.taps && r.seed == 1 && r.skill == k)
              std::printf(" %5d", starsOf(r));
        std::printf("\n");
      }
    }
    if (!o.markdown.empty()) {
      writeMarkdown(o.markdown, levels, runs);
      std::printf("\nwrote %s\n", o.markdown.c_str());
    }
    if (!failures.empty()) {
      std::printf("\n%zu FAILED check(s):\n", failures.size());
      for (const auto& f : failures) std::printf("  FAIL %s\n", f.c_str());
      return 1;
    }
    std::printf("\nall checks passed\n");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "levelcheck: %s\n", e.what());
    return 2;
  }
}
