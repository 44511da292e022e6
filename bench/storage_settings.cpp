// Settings store costs: the per-frame commit (target: 20 changed keys in at most 1 ms), a read of
// a hot key, and opening a store at launch.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/storage/Settings.h"

namespace {

using platform::Settings;

// A fresh directory under the system temp folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = std::filesystem::temp_directory_path() / "shardline-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::vector<std::string> keyNames(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("Room" + std::to_string(i) + "D");
  return keys;
}

void BM_Commit20ChangedKeys(benchmark::State& state) {
  TempDir dir;
  Settings s(dir.path() / "settings.db");
  const auto keys = keyNames(20);
  for (const auto& k : keyNames(200)) s.setInt(k + "x", 1);  // A store of realistic size.
  s.commit();
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (const auto& k : keys) s.setInt(k, value);
    if (!s.commit()) state.SkipWithError("commit failed");
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_Commit20ChangedKeys)->Unit(benchmark::kMicrosecond);

void BM_CommitUnchanged(benchmark::State& state) {
  TempDir dir;
  Settings s(dir.path() / "settings.db");
  s.setInt("a", 1);
  s.commit();
  for (auto _ : state) {
    s.setInt("a", 1);  // Same value: nothing to write.
    benchmark::DoNotOptimize(s.commit());
  }
}
BENCHMARK(BM_CommitUnchanged);

void BM_GetIntHotKey(benchmark::State& state) {
  Settings s({});
  for (const auto& k : keyNames(200)) s.setInt(k, 3);
  s.setInt("AssembleL", 7);
  for (auto _ : state) benchmark::DoNotOptimize(s.getInt("AssembleL"));
}
BENCHMARK(BM_GetIntHotKey);

void BM_OpenStoreOf200Keys(benchmark::State& state) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  {
    Settings s(file);
    for (const auto& k : keyNames(200)) s.setInt(k, 3);
  }
  for (auto _ : state) {
    Settings s(file);
    benchmark::DoNotOptimize(s.getInt("Room1D"));
  }
}
BENCHMARK(BM_OpenStoreOf200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
