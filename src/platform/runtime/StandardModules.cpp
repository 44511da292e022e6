#include "platform/runtime/StandardModules.h"

#include <memory>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/EventPump.h"
#include "platform/runtime/TapBridge.h"
#include "platform/services/HouseAdsService.h"
#include "platform/services/Services.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void installStandardModules(Engine& engine, const ModuleOptions& options) {
  // The order of adding is the order of each hook within the frame: events before input is
  // sampled, the UI marks its fingers before any physics step reads the free ones and before
  // the remaining ones become 3D taps, the scene draws before the UI.
  engine.addModule<EventPump>();
  engine.addModule<Input>();
  Services& services = engine.addModule<Services>();
  if (options.houseAdsCloseAfterSeconds > 0.0f) {
    HouseAdsService::Options ads;
    ads.closeAfterSeconds = options.houseAdsCloseAfterSeconds;
    services.setAds(std::make_unique<HouseAdsService>(engine, ads));
  }
  engine.addModule<AudioSystem>();
  RendererOptions ro;
  ro.headless = engine.options().headless;
  ro.window.width = engine.options().screenSize.x;
  ro.window.height = engine.options().screenSize.y;
  ro.quality = options.quality;
  Renderer& renderer = engine.addModule<Renderer>(ro);
  if (Window* w = renderer.window()) engine.setScreenSize(w->drawableSize());
  engine.addModule<UiSystem>();
  engine.addModule<TapBridge>();
  engine.addModule<PhysicsWorld>();
  engine.addModule<AnimationSystem>();
}

}  // namespace platform
