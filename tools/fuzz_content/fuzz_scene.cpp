// Fuzzes the scene loader with a scene, a template and a clip of its own. The input is up to three
// parts split by NUL bytes: the scene file, the template "Fuzz/T" (templates/Fuzz/T.json) and the
// clip "Fuzz" (clips/Fuzz.json); the rest of the shipped content is there as well, so the scene
// may use any shipped template, clip, sound or sprite. The scene is loaded into a headless engine
// with its standard modules and runs a few frames. A load either succeeds or fails with a
// ContentError; anything else — a crash, a hang, another exception, a sanitizer report — is a
// finding.
//
// The content comes from $SHARDLINE_FUZZ_CONTENT, else from the default build's content folder.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClipResources.h"
#include "platform/core/ContentError.h"
#include "platform/runtime/Runtime.h"

namespace {

namespace fs = std::filesystem;

struct Workspace {
  fs::path root;   // the content the engine sees
  fs::path scene;  // where each input's scene goes
  fs::path templ;  // templates/Fuzz/T.json
  fs::path clip;   // clips/Fuzz.json
};

// A content folder of links to the shipped one, with room for the input's own files.
Workspace makeWorkspace() {
  const char* env = std::getenv("SHARDLINE_FUZZ_CONTENT");
  const fs::path shipped = env ? fs::path(env) : fs::path(SHARDLINE_FUZZ_DEFAULT_CONTENT);
  if (!fs::is_directory(shipped / "scenes")) {
    std::fprintf(stderr, "fuzz_scene: no content at %s (set SHARDLINE_FUZZ_CONTENT)\n",
                 shipped.c_str());
    std::exit(1);
  }
  Workspace w;
  w.root = fs::temp_directory_path() / ("shardline-fuzz-scene-" + std::to_string(getpid()));
  fs::remove_all(w.root);
  fs::create_directories(w.root / "templates" / "Fuzz");
  fs::create_directories(w.root / "clips");
  fs::create_directories(w.root / "scenes");
  for (const auto& entry : fs::directory_iterator(shipped)) {
    const std::string name = entry.path().filename().string();
    if (name == "templates" || name == "clips" || name == "scenes") {
      for (const auto& inner : fs::directory_iterator(entry.path())) {
        fs::create_symlink(inner.path(), w.root / name / inner.path().filename());
      }
    } else {
      fs::create_symlink(entry.path(), w.root / name);
    }
  }
  w.scene = w.root / "Fuzz.json";
  w.templ = w.root / "templates" / "Fuzz" / "T.json";
  w.clip = w.root / "clips" / "Fuzz.json";
  return w;
}

const Workspace& workspace() {
  static const Workspace w = makeWorkspace();
  return w;
}

void writeFile(const fs::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Workspace& w = workspace();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; parts.size() < 3;) {
    const std::size_t end = parts.size() == 2 ? input.size() : input.find('\0', start);
    parts.push_back(
        input.substr(start, (end == std::string_view::npos ? input.size() : end) - start));
    if (end == std::string_view::npos || end >= input.size()) break;
    start = end + 1;
  }
  writeFile(w.scene, parts[0]);
  std::error_code ec;
  fs::remove(w.templ, ec);
  fs::remove(w.clip, ec);
  if (parts.size() > 1) writeFile(w.templ, parts[1]);
  if (parts.size() > 2) writeFile(w.clip, parts[2]);
  platform::AnimationClipResources::instance().clear();

  platform::RuntimeOptions options;
  options.engine.headless = true;
  options.engine.echoLog = false;
  options.engine.contentRoot = w.root;
  // No data folder: settings stay in memory (the store has a fuzzer of its own kind of input).
  try {
    platform::Runtime runtime(options);
    runtime.openSceneFile(w.scene);
    for (int frame = 0; frame < 3; ++frame) runtime.runFrame(1.0 / 60.0);
  } catch (const platform::ContentError&) {
    // The expected answer to a bad file.
  }
  return 0;
}
