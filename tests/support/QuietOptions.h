#pragma once
// Engine options for tests and benchmarks: headless, the log kept in memory and not echoed, and
// whatever folders and screen size the test asks for:
//   platform::Engine engine(test_support::quietOptions({.contentRoot = dir}));

#include <filesystem>

#include "platform/core/Engine.h"

namespace test_support {

struct QuietOptions {
  std::filesystem::path contentRoot = {};
  std::filesystem::path dataFolder = {};  // empty: settings kept in memory only
  glm::ivec2 screenSize = platform::EngineOptions{}.screenSize;
};

inline platform::EngineOptions quietOptions(const QuietOptions& with = {}) {
  platform::EngineOptions o;
  o.echoLog = false;
  o.headless = true;
  o.contentRoot = with.contentRoot;
  o.dataFolder = with.dataFolder;
  o.screenSize = with.screenSize;
  return o;
}

}  // namespace test_support
