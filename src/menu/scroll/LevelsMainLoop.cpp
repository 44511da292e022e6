/*
 * Wires the level pages to their data in two phases. The constructor looks up the required objects
 * under the container, builds the row of views and gives each graph item the shared data source
 * with its own element that draws nothing. SetupStatisticsScroll then connects the scroll and
 * loads the first records. When a page comes to rest, its step travels through dataCreator back to
 * the arrow update.
 */
#include "menu/scroll/LevelsMainLoop.h"

#include <stdexcept>
#include <string>

#include "menu/scroll/EmptyGraphElement.h"
#include "menu/scroll/StatisticsScroll.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Updated::Scripts::Menu::ScrollComponents {

namespace {

platform::Transform& childOf(platform::Transform& parent, const char* name) {
  platform::Transform* t = parent.find(name);
  // Only a direct child is accepted; a match found deeper in the hierarchy is refused like a
  // missing one.
  if (!t || t->parent() != &parent) {
    throw std::invalid_argument("'" + parent.object().name() + "' has no child '" + name + "'");
  }
  return *t;
}

platform::UiRect& rectOf(platform::Transform& t) {
  auto* rect = t.object().getComponent<platform::UiRect>();
  if (!rect) throw std::invalid_argument("'" + t.object().name() + "' has no UiRect");
  return *rect;
}

}  // namespace

LevelsMainLoop::LevelsMainLoop(
    platform::UiRect& container, int viewCount,
    const Architecture::Statistics::ViewsLine::AdditionalFactory& viewAdditional) {
  platform::Transform& root = container.transform();
  platform::UiRect& poolRect = rectOf(childOf(root, "Pool"));
  pool = platform::Ref<platform::UiRect>(poolRect);
  platform::UiRect& view = rectOf(childOf(poolRect.transform(), "View"));
  platform::Transform& mask = childOf(childOf(root, "Graphic"), "Mask");
  viewsLine = std::make_unique<Architecture::Statistics::ViewsLine>(view, mask.object(),
                                                                    viewAdditional, viewCount);
  statisticsViewWidth = view.size().x;
  viewsLine->SetupHeight(heightPosition);
  graphItems = viewsLine->GetGraphItems();
  for (auto* item : graphItems) {
    item->SetupMainElements(dataCreator, std::make_unique<EmptyGraphElement>());
  }
  // The listener captures this and the items refer to dataCreator, so the object must stay at one
  // address while they are in use.
  dataCreator.SetActionGetStep([this](int step) { UpdateArrowsActivityByStep(step); });
}

void LevelsMainLoop::SetupStatisticsScroll(Architecture::Statistics::StatisticsScroll& scroll) {
  statisticsScroll = &scroll;
  for (auto* item : graphItems) {
    // The adapter gets its scroll before UpdateStep(0), which already calls its FullUpdate when
    // the record is usable.
    item->ViewAdditional().SetupScroll(scroll);
    item->UpdateStep(0);
  }
  viewsLine->SetupPositions();
}

}  // namespace Updated::Scripts::Menu::ScrollComponents
