#pragma once
// Harness options for one shipped scene, headless, with its records in `dataDir`: where the level
// tests start before they add autoplay, a seed or a time limit.

#include <filesystem>
#include <string>

#include "app/HarnessOptions.h"

namespace test_support {

inline app::HarnessOptions shippedScene(const std::string& scene,
                                        const std::filesystem::path& dataDir) {
  app::HarnessOptions o;
  o.headless = true;
  o.scene = scene;
  o.dataDir = dataDir.string();
  o.contentDir = SHARDLINE_CONTENT_DIR;
  return o;
}

}  // namespace test_support
