#pragma once
// The level menu's per-view adapter: places the tile of level `order` on its view when the view
// is made, filled from the level catalogue (name, picture, stars, lock by progress), and lets the
// tile's picture drive the scroll.

#include "menu/scroll/IViewAdditional.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"

class LevelItem;
class LevelsGenerator;

namespace Updated::Scripts::Menu::ScrollComponents {

class ViewAdditionalElements : public Architecture::Statistics::Interfaces::IViewAdditional {
 public:
  explicit ViewAdditionalElements(LevelsGenerator& catalogue) : catalogue_(catalogue) {}

  // Its sibling index among the view's children: drawn above the view's own first three.
  static constexpr int kTileSiblingIndex = 3;

  void Setup(platform::UiRect& view, int order) override;
  void SetupScroll(Architecture::Statistics::StatisticsScroll& statisticsScroll) override;
  void FullUpdate(const Architecture::Statistics::GraphDataStruct&,
                  const Architecture::Statistics::GraphDataStruct&,
                  const Architecture::Statistics::GraphDataStruct&) override {}
  void Update(const Architecture::Statistics::GraphDataStruct&,
              const Architecture::Statistics::GraphDataStruct&,
              const Architecture::Statistics::GraphDataStruct&) override {}
  void UpdateActions(int /*current*/) {}

  LevelItem* Room() const;

 private:
  LevelsGenerator& catalogue_;
  platform::Ref<platform::UiRect> viewRect;
  Architecture::Statistics::StatisticsScroll* statisticsScroll = nullptr;
  platform::Ref<LevelItem> room;
};

}  // namespace Updated::Scripts::Menu::ScrollComponents
