#pragma once
// A "Levels Scroll" hierarchy built in code (drag area "Handler", template view under "Pool",
// views under "Graphic/Mask") with page views 300 units wide, and helpers that drive a scroll
// frame by frame with a given finger movement.

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "menu/scroll/IViewAdditional.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "support/QuietOptions.h"
#include "toolkit/input/InputHS.h"

namespace menu_test {

inline platform::EngineOptions quiet() {
  return test_support::quietOptions();
}

inline platform::UiRect& rectOn(platform::SceneObject& o, glm::vec2 size) {
  auto& r = o.addComponent<platform::UiRect>();
  r.sizeDelta = size;
  return r;
}

struct ScrollHierarchy {
  static constexpr float kPage = 300.0f;

  platform::SceneObject* container = nullptr;
  platform::SceneObject* handler = nullptr;
  platform::SceneObject* view = nullptr;
  platform::SceneObject* mask = nullptr;

  explicit ScrollHierarchy(platform::Engine& engine, float pageWidth = kPage,
                           platform::Transform* parent = nullptr) {
    container = &engine.createObject("Levels Scroll", parent);
    rectOn(*container, {1080, 600});
    handler = &engine.createObject("Handler", &container->transform());
    rectOn(*handler, {1080, 600});
    handler->addComponent<platform::UiImage>().color = {1, 1, 1, 0};
    auto& pool = engine.createObject("Pool", &container->transform());
    rectOn(pool, {0, 0});
    view = &engine.createObject("View", &pool.transform());
    rectOn(*view, {pageWidth, 400});
    view->setActive(false);
    auto& graphic = engine.createObject("Graphic", &container->transform());
    rectOn(graphic, {1080, 600});
    mask = &engine.createObject("Mask", &graphic.transform());
    rectOn(*mask, {1080, 600});
  }

  platform::UiRect& containerRect() const { return *container->getComponent<platform::UiRect>(); }
};

// An adapter that only records what it was told.
struct RecordingAdditional : Architecture::Statistics::Interfaces::IViewAdditional {
  int order = -1;
  int fullUpdates = 0;
  void Setup(platform::UiRect& view, int o) override {
    order = o;
    view.object().setActive(true);
  }
  void SetupScroll(Architecture::Statistics::StatisticsScroll&) override {}
  void FullUpdate(const Architecture::Statistics::GraphDataStruct&,
                  const Architecture::Statistics::GraphDataStruct&,
                  const Architecture::Statistics::GraphDataStruct&) override {
    ++fullUpdates;
  }
  void Update(const Architecture::Statistics::GraphDataStruct&,
              const Architecture::Statistics::GraphDataStruct&,
              const Architecture::Statistics::GraphDataStruct&) override {}
};

// Sets the per-frame finger movement the scroll reads (the sampler is not running in these
// tests).
inline void fingerMoves(glm::vec2 delta) {
  HomeTools::Input::InputHS::DeltaMove = delta;
}

}  // namespace menu_test
