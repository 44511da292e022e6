/*
 * Turns a bare page view into a level's page: Setup instantiates the tile under the view and fills
 * it from the catalogue's lists and the saved progress. SetupScroll has to come after it, since it
 * reaches the tile through room, which stays empty when the template fails to load.
 */
#include "menu/scroll/ViewAdditionalElements.h"

#include "course/Finish.h"
#include "menu/LevelItem.h"
#include "menu/LevelsGenerator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/Settings.h"

namespace Updated::Scripts::Menu::ScrollComponents {

void ViewAdditionalElements::Setup(platform::UiRect& view, int order) {
  viewRect = platform::Ref(view);
  view.object().setActive(true);
  platform::Engine& engine = view.engine();
  platform::SceneObject* tile =
      engine.instantiate(catalogue_.resourcesTemplatePath, &view.transform());
  if (!tile) return;  // the engine has logged the missing or bad template
  LevelItem& item = tile->addComponent<LevelItem>();
  room = platform::Ref(item);
  tile->transform().setLocalScale({1, 1, 1});
  tile->transform().setSiblingIndex(kTileSiblingIndex);
  if (auto* rect = tile->getComponent<platform::UiRect>()) rect->anchoredPosition = {0, 0};
  // The same index is used in four catalogue lists, so each of them must have an entry for this
  // level.
  const auto i = static_cast<std::size_t>(order);
  item.SetupParams(catalogue_.activeStar, catalogue_.passiveStar, catalogue_.sceneNames[i],
                   catalogue_.publicNames[i]);
  item.UpdateImage(catalogue_.levelImages[i]);
  // Levels up to and including the stored value are active: a value of 2 activates tiles 0 to 2
  // and leaves tile 3 inactive.
  item.SetRoomActiveState(Finish::GetMaxFinishedRoom(engine.settings()) >= order);
  item.UpdateStars(engine.settings().getInt(catalogue_.starsKeys[i], 0));
}

void ViewAdditionalElements::SetupScroll(Architecture::Statistics::StatisticsScroll& scroll) {
  statisticsScroll = &scroll;
  if (LevelItem* item = room.get()) item->AddScrollEvents(scroll);
}

LevelItem* ViewAdditionalElements::Room() const {
  return room.get();
}

}  // namespace Updated::Scripts::Menu::ScrollComponents
