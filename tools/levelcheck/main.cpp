// levelcheck: the level validator and balance report (see CMakeLists.txt for the command lines).
// The levels are the catalogue's scenes and the rooms of the room menus (Campaign.h); each run is
// a headless `shardline` process whose JSON report ("run", "log", "settings") is read back.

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
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Campaign.h"

namespace {

namespace fs = std::filesystem;
using levelcheck::Level;
using levelcheck::readJson;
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
  bool keys = false;  // check the keys only, play nothing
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
  if (finished && r.level->room && !settings.contains(r.level->rateKey))
    failures.push_back(name + ": stored no \"" + r.level->rateKey + "\" (the room menu's stars)");
}

const Run* find(const std::vector<Run>& runs, const Level& l, double skill, std::uint64_t seed) {
  for (const Run& r : runs)
    if (r.level == &l && r.taps && r.skill == skill && r.seed == seed) return &r;
  return nullptr;
}

int starsOf(const Run* r) {
  if (!r) return 0;
  const json run = r->report.value("run", json());
  return run.is_object() && run.value("finished", false) ? run.value("stars", 0) : 0;
}

// The share of the budget or reserve left at the run's end, in whole percent.
int percentLeft(const Run* r) {
  if (!r) return 0;
  const json run = r->report.value("run", json());
  return run.is_object() ? static_cast<int>(run.value("shareLeft", 0.0) * 100 + 0.5) : 0;
}

std::string balanceLine(const Run& r) {
  std::ostringstream s;
  s << std::left << std::setw(10) << r.level->scene << std::setw(8) << r.level->kind;
  const json run = r.report.value("run", json());
  if (!run.is_object()) return s.str() + (r.error.empty() ? "no run" : "run failed");
  s << std::right << std::fixed << std::setprecision(1) << std::setw(6)
    << run.value("endedAt", -1.0) << " s  " << (r.level->kind == "time" ? "budget" : "reserve")
    << " left " << std::setw(4) << percentLeft(&r) << "%  stars " << run.value("stars", 0)
    << "  glass " << run.value("glassBroken", 0) << "/" << run.value("glassTotal", 0) << "  hits "
    << run.value("obstacleHits", 0) << (run.value("finished", false) ? "" : "  (not finished)");
  return s.str();
}

std::string rowNumber(const Level& l) {
  return (l.room ? "R" : "") + std::to_string(l.index + 1);
}

void writeMarkdown(const std::string& file, const std::vector<Level>& levels,
                   const std::vector<Run>& runs) {
  std::ofstream out(file);
  out << "# Campaign balance\n\n"
         "Written by `build/tools/levelcheck/levelcheck --skills --markdown docs/balance.md` "
         "(do not edit by hand; run it again after a level changes). Stars of one autoplay run "
         "(seed 1) per level at three skills of the autoplay player (`--autoplay-skill`: 1 is the "
         "best player; a weaker one reacts later, aims worse, overlooks some targets, taps slower "
         "and judges obstacles worse); 0 is a run that did not finish. \"left\" is the share of "
         "the time budget or reserve left at the end at each skill; the other balance columns "
         "are the skill-1 run's. Rows R1… are the rooms of the room menus.\n\n"
         "| # | level | kind | skill 1 | skill 0.7 | skill 0.4 | left (1 / 0.7 / 0.4) | end (s) | "
         "glass | hits |\n"
         "|---|---|---|---|---|---|---|---|---|---|\n";
  // One row per level: the level list holds each level once.
  for (const Level& l : levels) {
    out << "| " << rowNumber(l) << " | " << l.scene << " | " << (l.room ? "room" : l.kind);
    for (double k : kSkills) out << " | " << starsOf(find(runs, l, k, 1));
    out << " | " << percentLeft(find(runs, l, 1.0, 1)) << "% / "
        << percentLeft(find(runs, l, 0.7, 1)) << "% / " << percentLeft(find(runs, l, 0.4, 1))
        << "%";
    const Run* best = find(runs, l, 1.0, 1);
    const json run = best ? best->report.value("run", json()) : json();
    if (run.is_object()) {
      out << " | " << std::fixed << std::setprecision(1) << run.value("endedAt", -1.0) << " | "
          << run.value("glassBroken", 0) << "/" << run.value("glassTotal", 0) << " | "
          << run.value("obstacleHits", 0) << " |\n";
    } else {
      out << " | | | |\n";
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
      if (o.seeds.empty()) throw std::invalid_argument("--seeds needs at least one seed");
    } else if (a == "--skills") {
      o.skills = true;
    } else if (a == "--markdown") {
      o.markdown = value();
      o.skills = true;
    } else if (a == "--list") {
      o.list = true;
    } else if (a == "--keys") {
      o.keys = true;
    } else if (a == "--only") {
      o.only = split(value(), ',');
    } else {
      throw std::invalid_argument(
          "unknown option " + a +
          "\nUsage: levelcheck [--jobs N] [--seeds 1,7,2024] [--skills] [--markdown FILE] "
          "[--only Level1,...] [--list] [--keys] [--content DIR] [--shardline PATH]");
    }
  }
  return o;
}

int report(const std::vector<std::string>& failures) {
  if (!failures.empty()) {
    std::printf("\n%zu FAILED check(s):\n", failures.size());
    for (const auto& f : failures) std::printf("  FAIL %s\n", f.c_str());
    return 1;
  }
  std::printf("\nall checks passed\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = parse(argc, argv);
    levelcheck::Campaign campaign = levelcheck::readCampaign(o.content);
    std::vector<Level>& levels = campaign.levels;
    std::vector<std::string>& failures = campaign.failures;
    if (!o.only.empty()) {
      std::erase_if(levels, [&](const Level& l) {
        return std::find(o.only.begin(), o.only.end(), l.scene) == o.only.end();
      });
    }
    if (o.list) {
      for (const Level& l : levels)
        if (!l.room) std::printf("%s\n", l.scene.c_str());
      return 0;
    }
    if (o.keys) {
      std::printf("levelcheck: the keys of %zu levels and rooms\n", levels.size());
      return report(failures);
    }
    std::vector<Run> runs;
    for (const Level& l : levels) {
      for (std::uint64_t seed : o.seeds) runs.push_back({&l, seed, 1.0, true, {}, {}});
      runs.push_back({&l, 1, 1.0, false, {}, {}});
      if (o.skills)
        for (double k : {0.7, 0.4}) runs.push_back({&l, 1, k, true, {}, {}});
    }
    std::printf("levelcheck: %zu levels and rooms, %zu runs, %d at a time\n", levels.size(),
                runs.size(), o.jobs);
    playAll(o, runs);
    for (const Run& r : runs) check(r, failures);

    std::printf("\nBalance (autoplay, seed %llu, skill 1):\n",
                static_cast<unsigned long long>(o.seeds.front()));
    for (const Level& l : levels)
      if (const Run* r = find(runs, l, 1.0, o.seeds.front()))
        std::printf("  %s\n", balanceLine(*r).c_str());
    if (o.skills) {
      std::printf(
          "\nStars and share left by skill (seed 1; 0 stars = not finished):\n"
          "  %-10s %5s %5s %5s   left at 1 / 0.7 / 0.4\n",
          "level", "1", "0.7", "0.4");
      for (const Level& l : levels) {
        std::printf("  %-10s", l.scene.c_str());
        for (double k : kSkills) std::printf(" %5d", starsOf(find(runs, l, k, 1)));
        std::printf("   %4d%% / %4d%% / %4d%%\n", percentLeft(find(runs, l, 1.0, 1)),
                    percentLeft(find(runs, l, 0.7, 1)), percentLeft(find(runs, l, 0.4, 1)));
      }
    }
    if (!o.markdown.empty()) {
      writeMarkdown(o.markdown, levels, runs);
      std::printf("\nwrote %s\n", o.markdown.c_str());
    }
    return report(failures);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "levelcheck: %s\n", e.what());
    return 2;
  }
}
