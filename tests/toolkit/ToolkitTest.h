#pragma once
// Small helpers for the toolkit's tests: a quiet engine with one scene, a temporary folder, files.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"

#include "support/QuietOptions.h"
#include "support/TempDir.h"

namespace toolkit_test {

inline platform::EngineOptions quietOptions(std::filesystem::path dataFolder = {}) {
  return test_support::quietOptions({.dataFolder = std::move(dataFolder)});
}

using test_support::readFile;
using test_support::writeFile;

class TempDir : public test_support::TempDir {
 public:
  TempDir() : test_support::TempDir("shardline-toolkit") {}
};

// Number of log lines holding exactly `text`.
inline int countLog(platform::Engine& engine, const std::string& text) {
  int n = 0;
  for (const auto& line : engine.log().lines()) {
    if (line.text == text) ++n;
  }
  return n;
}

}  // namespace toolkit_test
