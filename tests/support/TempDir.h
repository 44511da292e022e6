#pragma once
// A fresh folder under the system temp folder for one test, removed with everything in it
// afterwards, and whole-file reads and writes.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace test_support {

class TempDir {
 public:
  // The name's suffix comes from the system's entropy source, not mkdtemp: the browser build's
  // mkdtemp derives its names from a millisecond clock and fixed addresses, so two tests started
  // in the same millisecond got the same names on every retry.
  explicit TempDir(const std::string& prefix = "shardline-test") {
    std::random_device entropy;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      char suffix[20];
      std::snprintf(suffix, sizeof suffix, "-%08x%08x", entropy(), entropy());
      std::error_code ec;
      if (std::filesystem::create_directory(base / (prefix + suffix), ec)) {
        path_ = base / (prefix + suffix);
        return;
      }
      if (ec)
        throw std::runtime_error("cannot make a test folder in " + base.string() + ": " +
                                 ec.message());
    }
    throw std::runtime_error("no free test folder name in " + base.string());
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

}  // namespace test_support
