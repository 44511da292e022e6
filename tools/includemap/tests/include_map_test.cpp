// Tests of the include test: reading #include lines, the library map's rules and their messages,
// and a tree with a wrong include reported as file:line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "IncludeMap.h"
#include "IncludeReader.h"
#include "TreeCheck.h"

namespace includemap {
namespace {

// The shape of the real map (src/CMakeLists.txt), small.
IncludeMap gameMap() {
  IncludeMap map;
  // No rule names platform/web or platform/render, and the table of cases below depends on both
  // gaps. The tools rule leaves out app, which gives the case of a tool including app/Harness.h
  // its failure.
  for (const char* rule :
       {"platform/storage=platform/storage", "platform/core=platform/core,platform/storage",
        "platform/physics=platform/physics,platform/core,platform/storage",
        "toolkit=toolkit,platform,names", "run=run,toolkit,platform,names",
        "course=course,run,toolkit,platform,names", "menu=menu,course,run,toolkit,platform,names",
        "names=names", "app=app,menu,course,run,toolkit,platform,names",
        "tools=menu,course,run,toolkit,platform,names", "tests/platform=platform"}) {
    map.addRule(rule);
  }
  return map;
}

// The text covers one trap per line: spaces around '#', a line comment, a block comment that ends
// in front of a real include, a directive that merely contains the word, and a comment between the
// directive and its name.
TEST(IncludeReader, FindsIncludesAndSkipsComments) {
  const auto found = IncludeReader::read(
      "#include \"a/b.h\"\n"
      "  #  include <vector>\n"
      "// #include \"commented.h\"\n"
      "/* #include \"block.h\"\n"
      "   #include \"still/block.h\" */ #include \"after/block.h\"\n"
      "#include \"c.h\"  // why\n"
      "#define include_guard\n"
      "#include /* odd */ \"d.h\"");
  // An ASSERT, because the checks below index into the list and would read past its end if an
  // include were not found.
  ASSERT_EQ(found.size(), 5u);
  EXPECT_EQ(found[0].target, "a/b.h");
  EXPECT_EQ(found[0].line, 1);
  EXPECT_EQ(found[1].target, "vector");
  EXPECT_TRUE(found[1].angled);
  EXPECT_EQ(found[2].target, "after/block.h");
  EXPECT_EQ(found[2].line, 5);
  EXPECT_EQ(found[3].target, "c.h");
  EXPECT_EQ(found[4].target, "d.h");
  EXPECT_EQ(found[4].line, 8);
}

struct Case {
  const char* file;
  const char* include;
  const char* broken;  // nullptr: allowed; else a piece of the message
};

TEST(IncludeMap, FollowsTheMapAndNamesTheRuleBroken) {
  const IncludeMap map = gameMap();
  // Sibling.h and glm/glm.hpp name no folder of the map and must pass. The "../" cases are judged
  // by where they lead: "../course/Fader.h" from src/run ends in src/course. The two kinds of
  // folder without a rule differ: src/platform/web is reported, while tests/level may include even
  // app.
  const Case cases[] = {
      {"src/run/Shot.cpp", "toolkit/prefs/HPrefs.h", nullptr},
      {"src/run/Shot.cpp", "platform/core/Engine.h", nullptr},
      {"src/run/Shot.cpp", "names/Tags.h", nullptr},
      {"src/run/Shot.cpp", "Sibling.h", nullptr},
      {"src/run/Shot.cpp", "glm/glm.hpp", nullptr},
      {"src/run/Shot.cpp", "course/Fader.h",
       "run includes course: the game's libraries go one way"},
      {"src/run/Shot.cpp", "menu/Tile.h", "run includes menu"},
      {"src/run/Shot.cpp", "../course/Fader.h", "run includes course"},
      {"src/toolkit/prefs/HPrefs.cpp", "run/Shot.h", "toolkit includes run"},
      {"src/course/Fader.cpp", "run/Shot.h", nullptr},
      {"src/menu/Tile.cpp", "toolkit/prefs/HPrefs.h", nullptr},
      {"src/menu/Tile.cpp", "app/Harness.h", "nothing includes app"},
      {"src/app/Harness.cpp", "menu/Tile.h", nullptr},
      {"src/platform/core/Engine.cpp", "run/Shot.h", "the engine layer never includes game code"},
      {"src/platform/core/Engine.cpp", "names/Tags.h", "the engine layer never includes game code"},
      {"src/platform/core/Engine.cpp", "../../run/Shot.h", "platform/core includes run"},
      {"src/platform/storage/Settings.cpp", "platform/core/Log.h",
       "platform/storage includes platform/core: an engine folder uses only the folders the map"},
      {"src/platform/physics/Body.cpp", "platform/core/Engine.h", nullptr},
      {"src/platform/physics/Body.cpp", "platform/render/Mesh.h", "platform/physics includes"},
      {"src/platform/web/Canvas.cpp", "platform/core/Engine.h",
       "platform/web is not on the library map"},
      {"tools/levelgen/Level1.cpp", "platform/core/Math.h", nullptr},
      {"tools/levelgen/Level1.cpp", "names/Tags.h", nullptr},
      {"tools/levelgen/Level1.cpp", "app/Harness.h", "nothing includes app"},
      {"tests/platform/core/lifecycle_test.cpp", "run/Shot.h",
       "the engine layer never includes game"},
      {"tests/platform/core/lifecycle_test.cpp", "support/TempDir.h", nullptr},
      {"tests/platform/ui/content_test.cpp", "platform/content/ContentLibrary.h", nullptr},
      {"tests/level/level_test.cpp", "app/Harness.h", nullptr},
      {"src/names/Tags.h", "run/Shot.h", "names includes run"},
  };
  for (const Case& c : cases) {
    const auto why = map.check(c.file, Include{1, c.include, false});
    if (c.broken == nullptr) {
      EXPECT_FALSE(why.has_value()) << c.file << " -> " << c.include << ": " << why.value_or("");
    } else {
      // An ASSERT stops the whole table at the first include wrongly allowed, since the next line
      // reads the message; a wrongly refused one lets the other cases go on.
      ASSERT_TRUE(why.has_value()) << c.file << " -> " << c.include;
      // A match on part of the message is enough, so a case pins down just the words it lists.
      EXPECT_NE(why->find(c.broken), std::string::npos) << *why;
    }
  }
}

// The rule reads "run=run,toolkit,platform,names", but the message is expected to leave out run
// itself, as a folder's right to its own files is no news to the reader.
TEST(IncludeMap, MessageListsWhatTheFolderMayInclude) {
  const auto why = gameMap().check("src/run/Shot.cpp", Include{1, "course/Fader.h", false});
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("run may include toolkit, platform, names"), std::string::npos) << *why;
}

// main catches this exception and returns 2, which keeps a badly written rule apart from a wrong
// include, where it returns 1.
TEST(IncludeMap, RejectsARuleWithoutEquals) {
  IncludeMap map;
  EXPECT_THROW(map.addRule("run"), std::invalid_argument);
}

// Gives each test a directory of its own to fill with a small source tree.
class TreeCheckTest : public ::testing::Test {
 protected:
  std::filesystem::path root;
  TreeCheckTest() {
    // The process id and the test name keep tests that run at the same time, in one process or
    // several, out of each other's trees.
    root = std::filesystem::temp_directory_path() /
           ("includemap-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that never reached the destructor may have left under the same name.
    std::filesystem::remove_all(root);
  }
  ~TreeCheckTest() override { std::filesystem::remove_all(root); }
  void write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root / relative).parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // check reads it.
    std::ofstream(root / relative) << text;
  }
};

TEST_F(TreeCheckTest, ReportsEachWrongIncludeWithFileAndLine) {
  write("src/course/Fader.h", "#pragma once\n");
  write("src/run/Shot.cpp", "#include \"run/Shot.h\"\n\n#include \"course/Fader.h\"\n");
  write("src/run/Shot.h", "#pragma once\n#include \"toolkit/prefs/HPrefs.h\"\n");
  write("src/platform/core/Engine.cpp", "#include <vector>\n#include \"app/Harness.h\"\n");
  std::ostringstream out;
  // TreeCheck keeps a reference to the map, and the temporary from gameMap() lives until this
  // expression ends, so run must be called within it. The tree has no tools folder, which must not
  // count as an error.
  EXPECT_EQ(TreeCheck(gameMap()).run(root, {"src", "tools"}, out), 2);
  // Comparing the full text also fixes the order: files come sorted by path, so platform/core
  // stands before run although it was written last.
  EXPECT_EQ(out.str(),
            "src/platform/core/Engine.cpp:2: #include \"app/Harness.h\": platform/core includes "
            "app: nothing includes app: it is on top (only the executable, tests and benchmarks "
            "use it); platform/core may include platform/storage\n"
            "src/run/Shot.cpp:3: #include \"course/Fader.h\": run includes course: the game's "
            "libraries go one way: menu -> course -> run -> toolkit -> platform; run may include "
            "toolkit, platform, names\n");
}

// The includes here go down the map, from course to run and from tools to names, or stay within
// their own folder.
TEST_F(TreeCheckTest, ACleanTreePrintsNothing) {
  write("src/course/Fader.cpp", "#include \"course/Fader.h\"\n#include \"run/Shot.h\"\n");
  write("tools/levelgen/main.cpp", "#include \"names/Tags.h\"\n");
  std::ostringstream out;
  EXPECT_EQ(TreeCheck(gameMap()).run(root, {"src", "tools", "tests"}, out), 0);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace includemap
