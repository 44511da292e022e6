#include "app/Modules.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/AutoplayPlayer.h"
#include "app/EventPump.h"
#include "app/TapBridge.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/services/HouseAdsService.h"
#include "platform/services/Services.h"
#include "platform/ui/UiSystem.h"

namespace app {

void installModules(platform::Engine& engine, const HarnessOptions& options) {
  // The order is the order of each hook within the frame: events before input is sampled, the UI
  // catches fingers before the remaining ones become 3D taps, the scene draws before the UI.
  engine.addModule<EventPump>();
  engine.addModule<platform::Input>();
  platform::Services& services = engine.addModule<platform::Services>();
  if (options.autoplay || options.headless) {
    // Nobody taps the house ad's close control in an unattended run: it closes by itself.
    platform::HouseAdsService::Options ads;
    ads.closeAfterSeconds = 3.0f;
    services.setAds(std::make_unique<platform::HouseAdsService>(engine, ads));
  }
  engine.addModule<platform::AudioSystem>();
  platform::RendererOptions ro;
  ro.headless = options.headless;
  ro.window.width = options.width;
  ro.window.height = options.height;
  platform::Renderer& renderer = engine.addModule<platform::Renderer>(ro);
  if (platform::Window* w = renderer.window()) engine.setScreenSize(w->drawableSize());
  engine.addModule<platform::UiSystem>();
  engine.addModule<TapBridge>();
  engine.addModule<platform::PhysicsWorld>();
  engine.addModule<platform::AnimationSystem>();
}

void startModules(platform::Engine& engine, const HarnessOptions& options) {
  if (!options.inputFile.empty()) {
    // A bad input file is a bad argument: the harness reports it and exits 2.
    engine.module<platform::Input>()->play(platform::ScriptedInput::load(options.inputFile));
  }
  if (options.autoplay) engine.addModule<AutoplayPlayer>();
}

void requestScreenshot(platform::Engine& engine, const std::string& file) {
  if (auto* r = engine.module<platform::Renderer>()) {
    r->requestScreenshot(file);
  } else {
    engine.log().warning("No renderer: screenshot '" + file + "' skipped");
  }
}

double realFrameSeconds(platform::Engine& engine, std::chrono::steady_clock::time_point& last) {
  using clock = std::chrono::steady_clock;
  const int fps = engine.time().targetFrameRate();
  const auto target = std::chrono::duration<double>(fps > 0 ? 1.0 / fps : 0.0);
  auto now = clock::now();
  if (now - last < target) {
    std::this_thread::sleep_for(target - (now - last));
    now = clock::now();
  }
  const double dt = std::chrono::duration<double>(now - last).count();
  last = now;
  return dt;
}

}  // namespace app
