// levelshot --content DIR --scene NAME --out FILE [--width W] [--height H] [--frames N]
// Opens the scene in a window (a virtual display will do), lets it run N frames of 1/60 s, hides
// every canvas so only the level itself is drawn, and writes the next drawn frame as a PNG.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"

namespace {

struct Options {
  std::string content, scene, out;
  int width = 640, height = 360, frames = 20;
};

int usage() {
  std::fprintf(stderr,
               "usage: levelshot --content DIR --scene NAME --out FILE [--width W] [--height H] "
               "[--frames N]\n");
  return 2;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    try {
      if (key == "--content") {
        o.content = value;
      } else if (key == "--scene") {
        o.scene = value;
      } else if (key == "--out") {
        o.out = value;
      } else if (key == "--width") {
        o.width = std::stoi(value);
      } else if (key == "--height") {
        o.height = std::stoi(value);
      } else if (key == "--frames") {
        o.frames = std::stoi(value);
      } else {
        return false;
      }
    } catch (const std::exception&) {
      return false;
    }
  }
  return argc % 2 == 1 && !o.content.empty() && !o.scene.empty() && !o.out.empty() && o.width > 0 &&
         o.height > 0 && o.frames >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) return usage();
  try {
    platform::RuntimeOptions options;
    options.engine.contentRoot = o.content;
    options.engine.headless = false;
    options.engine.screenSize = {o.width, o.height};
    options.engine.echoLog = false;
    platform::Runtime runtime(options);
    platform::Engine& engine = runtime.engine();
    runtime.openScene(o.scene);
    for (int i = 0; i < o.frames; ++i) runtime.runFrame(1.0 / 60);
    for (platform::Canvas* canvas : engine.findObjectsOfType<platform::Canvas>()) {
      canvas->setEnabled(false);
    }
    std::filesystem::create_directories(std::filesystem::absolute(o.out).parent_path());
    platform::Renderer::of(engine).requestScreenshot(o.out);
    runtime.runFrame(1.0 / 60);
    if (!std::filesystem::exists(o.out)) {
      std::fprintf(stderr, "levelshot: no picture was drawn (is there a display?)\n");
      return 1;
    }
    std::printf("levelshot: wrote %s (%dx%d) from '%s'\n", o.out.c_str(), o.width, o.height,
                o.scene.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "levelshot: %s\n", e.what());
    return 1;
  }
  return 0;
}
