#pragma once
// Opens a hidden window for the GL tests. Without a display the tests skip, unless
// SHARDLINE_REQUIRE_GL is set (the xvfb-run entry sets it, so a broken context fails there):
//   auto window = openTestWindow(GlTarget::Desktop, &why);
//   if (!window) { if (glRequired()) FAIL() << why; GTEST_SKIP() << why; }

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/Window.h"
#include "support/GlRequired.h"

namespace platform {

using test_support::glRequired;

inline std::unique_ptr<Window> openTestWindow(GlTarget target, std::string* why) {
  WindowOptions options;
  options.visible = false;
  options.vsync = false;
  options.highDpi = false;
  options.target = target;
  try {
    return std::make_unique<Window>(options);
  } catch (const WindowError& e) {
    *why = e.what();
    return nullptr;
  }
}

}  // namespace platform
