// Reserve-level content that cannot run is refused at load, naming the object and the field.

#include <gtest/gtest.h>

#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "support/QuietOptions.h"
#include "support/TempDir.h"

namespace {

// Writes small scene files into a temporary folder and opens them through a real engine with the
// content library installed. Each bad scene changes one number to a value the loader must refuse,
// and the resulting ContentError has to name the object, component and field, so that whoever
// edits the content can find the mistake. The same scene with good numbers must load, which shows
// that the refusals come from the changed value and not from the rest of the scene.
struct Case {
  const char* object;
  const char* component;
  const char* field;
};

// The numbers arrive as text and go into the JSON unquoted, so each must be a valid JSON number.
// The finish line stands at z 100, which ReserveDist is to be read against.
std::string sceneWith(const std::string& convertation, const std::string& maxDistance,
                      const std::string& reserveDist) {
  return R"({"objects": [
    {"name": "Main Camera", "tag": "Camera", "components": [
      {"type": "CameraAnimation", "speed": 0.5},
      {"type": "SystemKilling", "Convertation": )" +
         convertation + R"(, "MaxDistance": )" + maxDistance + R"(}]},
    {"name": "Finish Line", "position": [0, 0, 100], "components": [
      {"type": "Finish", "ReserveDist": )" +
         reserveDist + R"(}]}]})";
}

TEST(ReserveContent, BadRatesAndLengthsAreContentErrorsNamingObjectAndField) {
  test_support::TempDir dir;
  std::filesystem::create_directories(dir / "scenes");
  struct Bad {
    std::string convertation, maxDistance, reserveDist;
    Case expected;
  };
  // Each row spoils one field and keeps the good values 1, 100 and 120 for the others, so the
  // field named in the error is unambiguous. Zero is refused as well as a negative rate.
  // ReserveDist fails at exactly 100, the z of the finish line, as well as at 80: being equal is
  // not enough.
  const Bad cases[] = {
      {"0", "100", "120", {"Main Camera", "SystemKilling", "Convertation"}},
      {"-2", "100", "120", {"Main Camera", "SystemKilling", "Convertation"}},
      {"1", "0", "120", {"Main Camera", "SystemKilling", "MaxDistance"}},
      {"1", "100", "100", {"Finish Line", "Finish", "ReserveDist"}},
      {"1", "100", "80", {"Finish Line", "Finish", "ReserveDist"}},
  };
  for (const Bad& c : cases) {
    // The same file is overwritten for each row, and a new engine and library are built after it,
    // so nothing loaded for one row reaches the next.
    test_support::writeFile(dir / "scenes" / "Bad.json",
                            sceneWith(c.convertation, c.maxDistance, c.reserveDist));
    platform::Engine engine(test_support::quietOptions({.contentRoot = dir.path()}));
    platform::ContentLibrary library(dir.path());
    // The library has to be installed before openScene(), which finds scenes/Bad.json by its bare
    // name.
    library.install(engine);
    try {
      engine.openScene("Bad");
      ADD_FAILURE() << "accepted " << c.expected.field;
    } catch (const platform::ContentError& e) {
      const std::string what = e.what();
      // Label and quotes are part of the search. Without them the component Finish would also be
      // found inside the object name Finish Line.
      EXPECT_NE(what.find(std::string("object '") + c.expected.object + "'"), std::string::npos)
          << what;
      EXPECT_NE(what.find(std::string("component '") + c.expected.component + "'"),
                std::string::npos)
          << what;
      EXPECT_NE(what.find(std::string("field '") + c.expected.field + "'"), std::string::npos)
          << what;
    }
  }
}

TEST(ReserveContent, AGoodSceneLoads) {
  test_support::TempDir dir;
  std::filesystem::create_directories(dir / "scenes");
  test_support::writeFile(dir / "scenes" / "Good.json", sceneWith("1", "100", "120"));
  platform::Engine engine(test_support::quietOptions({.contentRoot = dir.path()}));
  platform::ContentLibrary library(dir.path());
  library.install(engine);
  EXPECT_NO_THROW(engine.openScene("Good"));
}

}  // namespace
