// levelgen --out CONTENT_DIR: writes Level1's scene, its templates, the HUD and camera clips and
// the sprites into the content folder (the files are committed; re-run after changing this tool).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "CampaignReserve.h"
#include "CampaignTBLevels.h"
#include "Clips.h"
#include "CourseSprites.h"
#include "CourseTemplates.h"
#include "Level1.h"
#include "Level2.h"
#include "MenuClips.h"
#include "MenuScene.h"
#include "MenuSprites.h"
#include "MenuTemplates.h"
#include "ReserveLevels.h"
#include "ReserveSprites.h"
#include "ReserveTemplates.h"
#include "RoomsScenes.h"
#include "RoomsUi.h"
#include "Sprites.h"
#include "Templates.h"
#include "names/Scenes.h"

namespace {

namespace fs = std::filesystem;

// Creates the missing folders of the path first, because ofstream makes none. An existing file is
// truncated, so a second write to the same path replaces the first. Binary mode keeps the line
// ends as they are on Windows too.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Streams do not throw by default, so this one test catches a failed open as well as a failed
  // insertion.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Gives every JSON file the same indentation and a line break at its end.
std::string dump(const levelgen::Json& j) {
  return j.dump(1) + "\n";
}

}  // namespace

// Returns 0 on success, 2 for a wrong command line and 1 when a generator or a write throws a
// std::exception. Nothing here deletes, so after a template is renamed its old file stays in the
// folder.
int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is read only when it exists.
  if (argc != 3 || std::string(argv[1]) != "--out") {
    std::fprintf(stderr, "usage: levelgen --out CONTENT_DIR\n");
    return 2;
  }
  const fs::path out = argv[2];
  try {
    int files = 0;
    // Kept in a variable because makeCourseTemplates below takes this list as its input.
    const auto templates = levelgen::makeTemplates();
    for (const auto& t : templates) {
      // A path may hold folders: "Targets/Glass pyramid 1" becomes templates/Targets/Glass pyramid
      // 1.json, and write() creates Targets.
      write(out / "templates" / (t.path + ".json"), dump(t.tree));
      ++files;
    }
    for (const auto& t : levelgen::makeCourseTemplates(templates)) {
      write(out / "templates" / (t.path + ".json"), dump(t.tree));
      ++files;
    }
    for (const auto& t : levelgen::makeReserveTemplates()) {
      write(out / "templates" / (t.path + ".json"), dump(t.tree));
      ++files;
    }
    for (const auto& s : levelgen::makeReserveSprites()) {
      // Sprite names are used as they come, so each must bring its own extension; the SVG text is
      // written without dump().
      write(out / "sprites" / s.name, s.svg);
      ++files;
    }
    // Both scenes are built before the first is written, so if either generator throws, neither
    // file changes.
    for (const auto& [name, scene] : {std::pair{names::scene::Level3, levelgen::makeLevel3()},
                                      std::pair{names::scene::Level4, levelgen::makeLevel4()}}) {
      write(out / "scenes" / (std::string(name) + ".json"), dump(scene));
      ++files;
    }
    for (const auto& level : levelgen::makeCampaignReserveLevels()) {
      write(out / "scenes" / (level.name + ".json"), dump(level.scene));
      ++files;
    }
    for (const auto& c : levelgen::makeClips()) {
      write(out / "clips" / (c.name + ".json"), dump(c.tree));
      ++files;
    }
    for (const auto& s : levelgen::makeSprites()) {
      write(out / "sprites" / s.name, s.svg);
      ++files;
    }
    for (const auto& s : levelgen::makeCourseSprites()) {
      write(out / "sprites" / s.name, s.svg);
      ++files;
    }
    // Scenes written outside a loop need their own ++files to keep the printed total right.
    write(out / "scenes" / (std::string(names::scene::Level1) + ".json"),
          dump(levelgen::makeLevel1()));
    ++files;
    // The level menu: its tile template, clips, pictures and scene.
    for (const auto& t : levelgen::makeMenuTemplates()) {
      write(out / "templates" / (t.path + ".json"), dump(t.tree));
      ++files;
    }
    for (const auto& c : levelgen::makeMenuClips()) {
      write(out / "clips" / (c.name + ".json"), dump(c.tree));
      ++files;
    }
    for (const auto& s : levelgen::makeMenuSprites()) {
      write(out / "sprites" / s.name, s.svg);
      ++files;
    }
    write(out / "scenes" / (std::string(names::scene::Menu) + ".json"), dump(levelgen::makeMenu()));
    ++files;
    write(out / "scenes" / (std::string(names::scene::Level2) + ".json"),
          dump(levelgen::makeLevel2()));
    ++files;
    for (const auto& s : levelgen::makeCampaignTBLevels()) {
      write(out / "scenes" / (s.name + ".json"), dump(s.tree));
      ++files;
    }
    // The screens around the levels: splash, room menus and rooms, carousel.
    for (const auto& c : levelgen::makeScreenClips()) {
      write(out / "clips" / (c.name + ".json"), dump(c.tree));
      ++files;
    }
    for (const auto& s : levelgen::makeScreenSprites()) {
      write(out / "sprites" / s.name, s.svg);
      ++files;
    }
    for (const auto& s : levelgen::makeScreenScenes()) {
      write(out / "scenes" / (s.name + ".json"), dump(s.tree));
      ++files;
    }
    std::printf("levelgen: wrote %d files under %s\n", files, out.string().c_str());
  } catch (const std::exception& e) {
    // Files written before the failure stay on disk.
    std::fprintf(stderr, "levelgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
