/*
 * Builds the menu's paging objects in dependency order and ties them to the dispatcher's observer
 * list. onCreate stops at the first missing piece with a log entry and leaves scroll_ null, which
 * is what onStart tests. onStart moves only the scroll's target; the views follow during later
 * dispatcher updates. onDestroy takes both observers off the dispatcher if it still exists.
 */
#include "menu/scroll/LevelsScroll.h"

#include <stdexcept>

#include "menu/LastPlayedGame.h"
#include "menu/LevelsGenerator.h"
#include "menu/MainCanvas.h"
#include "menu/scroll/ViewAdditionalElements.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiRect.h"

namespace Updated::Scripts::Menu::ScrollComponents {

namespace {

const platform::Registration<LevelsScroll> registration("LevelsScroll", nullptr);

// The menu's scroll values.
constexpr Architecture::Statistics::ScrollProperties kMenuScroll{0.5f, 0.57f, 0.5f, 1.0f};

}  // namespace

void LevelsScroll::onCreate() {
  platform::Engine& e = engine();
  HTools::SyncWithBehaviour& dispatcher = HTools::SyncWithBehaviour::Instance(e);
  dispatcher_ = platform::Ref(dispatcher);
  input_ = dispatcher.AddObserver(std::make_unique<HomeTools::Input::InputSyncBehaviour>(e));

  LevelsGenerator* catalogue = LevelsGenerator::Instance.get();
  platform::SceneObject* containerObject = e.find(kContainerName);
  platform::UiRect* container =
      containerObject ? containerObject->getComponent<platform::UiRect>() : nullptr;
  if (!catalogue || !container) {
    e.log().error(std::string("LevelsScroll: ") +
                  (catalogue ? "no object 'Levels Scroll' with a UiRect" : "no LevelsGenerator"));
    return;
  }
  platform::Transform* handler = container->transform().find("Handler");
  if (!handler) {
    e.log().error("LevelsScroll: 'Levels Scroll' has no child 'Handler'");
    return;
  }
  try {
    dragArea_ = std::make_unique<HomeTools::Handling::HandleObject>(handler->object());
    // The factory runs once per page, and each adapter keeps a reference to the catalogue, which
    // must therefore outlive statistic_.
    statistic_ = std::make_unique<LevelsMainLoop>(*container, catalogue->LevelCount(), [catalogue] {
      return std::make_unique<ViewAdditionalElements>(*catalogue);
    });
    scroll_ = std::make_unique<Architecture::Statistics::StatisticsScroll>(
        *dragArea_, *statistic_, kMenuScroll,
        [&e](glm::vec2 pixels) { return MainCanvas::ScreenToCanvasDelta(e, pixels); });
  } catch (const std::invalid_argument& error) {
    e.log().error(std::string("LevelsScroll: ") + error.what());
    // The scroll's constructor throws before it binds its callbacks to dragArea_, so the drag area
    // left behind holds none that point at a dead scroll.
    scroll_.reset();
    statistic_.reset();
    return;
  }
  statistic_->SetupStatisticsScroll(*scroll_);
  dispatcher.AddObserver(scroll_.get());
}

void LevelsScroll::onStart() {
  if (!scroll_) return;
  // Later pages lie to the right, so showing one needs a negative target: with 800-unit pages and
  // a result of 3 the target moves by -2400, while the joint stays put and catches up frame by
  // frame.
  scroll_->scrollPosition +=
      scroll_->ClampDelta() * -static_cast<float>(LastPlayedGame::GetLastPlayedGame(engine()));
}

void LevelsScroll::onDestroy() {
  // The dispatcher may outlive this component: it must not call observers that are gone.
  if (HTools::SyncWithBehaviour* dispatcher = dispatcher_.get()) {
    dispatcher->RemoveObserver(scroll_.get());
    dispatcher->RemoveObserver(input_.get());
  }
}

}  // namespace Updated::Scripts::Menu::ScrollComponents
