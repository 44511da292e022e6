// The run probe's glass count: targets active from the start and targets of a room switched on
// later are counted; one destroyed while in play counts as broken, one switched off before it
// goes (a missed target) does not, and a switched-off target seen again is not counted twice.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/RunProbe.h"
#include "names/Tags.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/runtime/StandardModules.h"
#include "run/CrashFull.h"
#include "support/QuietOptions.h"

namespace {

TEST(RunProbe, CountsGlassSeenFromTheStartAndStreamedInAndTellsBrokenFromMissed) {
  const std::filesystem::path root = std::filesystem::path(SHARDLINE_TEST_DIR) / "app" / "fixtures";
  platform::Engine engine{test_support::quietOptions({.contentRoot = root})};
  platform::ContentLibrary library{root};
  platform::installStandardModules(engine, {});
  library.install(engine);
  engine.openScene("CrateLane");
  auto glass = [&engine](const char* name, bool active) {
    platform::SceneObject& o = engine.createObject(name);
    o.setTag(std::string(names::tag::ShotPyramide));
    o.addComponent<CrashFull>();
    o.setActive(active);
    return &o;
  };
  platform::SceneObject* early = glass("Early", true);
  platform::SceneObject* missed = glass("Missed", true);
  platform::SceneObject* streamed = glass("Streamed", false);
  platform::SceneObject* never = glass("Never switched on", false);
  (void)never;
  // Not glass: a crate with the same component does not count.
  engine.find("Crate")->addComponent<CrashFull>();
  auto& probe = engine.addModule<app::RunProbe>();

  for (int frame = 0; frame < 90; ++frame) {
    if (frame == 12) streamed->setActive(true);
    if (frame == 30) early->destroy();  // broken in play
    if (frame == 40) missed->setActive(false);
    if (frame == 45) missed->destroy();
    if (frame == 50) streamed->setActive(false);
    if (frame == 70) streamed->setActive(true);
    engine.frame(1.0 / 60);
  }
  const nlohmann::json report = probe.report();
  ASSERT_FALSE(report.is_null());
  EXPECT_EQ(report["kind"], "time");
  EXPECT_EQ(report["glassTotal"], 3);
  EXPECT_EQ(report["glassBroken"], 1);
}

}  // namespace
