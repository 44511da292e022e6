#pragma once
// What the GL drawing tests share: a renderer with a hidden window (or the reason there is none),
// one frame drawn and read back, and pixels counted from the bottom-left as the UI counts.
// Without a display the tests skip, except under xvfb-run (SHARDLINE_REQUIRE_GL), where they
// must run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "support/GlRequired.h"
#include "support/QuietOptions.h"

namespace test_support {

// Pixel at (x, y) counted from the bottom-left.
inline glm::u8vec4 at(const platform::Image& image, int x, int y) {
  return image.pixel(x, image.height - 1 - y);
}

// A renderer with a hidden window of the given size, or nullptr (with the reason) without GL.
inline platform::Renderer* openRenderer(platform::Engine& engine, glm::ivec2 size,
                                        std::string* why) {
  platform::RendererOptions ro;
  ro.headless = false;
  ro.window.visible = false;
  ro.window.vsync = false;
  ro.window.highDpi = false;
  ro.window.width = size.x;
  ro.window.height = size.y;
  try {
    platform::Renderer& renderer = engine.addModule<platform::Renderer>(ro);
    engine.setScreenSize(renderer.window()->drawableSize());
    return &renderer;
  } catch (const platform::WindowError& e) {
    *why = e.what();
    return nullptr;
  }
}

inline platform::EngineOptions drawOptions() {
  return quietOptions({.contentRoot = SHARDLINE_CONTENT_DIR});
}

// Draws one frame and reads it back (kept on disk with SHARDLINE_KEEP_SHOTS set).
inline platform::Image drawFrame(platform::Engine& engine, platform::Renderer& renderer,
                                 const std::string& name) {
  const std::filesystem::path shot =
      std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".png");
  renderer.requestScreenshot(shot.string());
  engine.frame(1.0 / 60.0);
  std::string error;
  platform::Image image = platform::Image::load(shot.string(), &error);
  EXPECT_FALSE(image.empty()) << error;
  if (std::getenv("SHARDLINE_KEEP_SHOTS") == nullptr) std::filesystem::remove(shot);
  return image;
}

}  // namespace test_support
