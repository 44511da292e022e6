#pragma once
// Small helpers for the toolkit's tests: a quiet engine with one scene, a temporary folder, files.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"

namespace toolkit_test {

inline platform::EngineOptions quietOptions(std::filesystem::path dataFolder = {}) {
  platform::EngineOptions o;
  o.echoLog = false;
  o.dataFolder = std::move(dataFolder);
  return o;
}

// A fresh directory under the system temp folder, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shardline-toolkit-XXXXXX");
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Number of log lines holding exactly `text`.
inline int countLog(platform::Engine& engine, const std::string& text) {
  int n = 0;
  for (const auto& line : engine.log().lines()) {
    if (line.text == text) ++n;
  }
  return n;
}

}  // namespace toolkit_test
