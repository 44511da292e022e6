#pragma once
// The level menu's scroll content: builds the row of page views inside the "Levels Scroll"
// object (children "Pool" with the template "View", and "Graphic"/"Mask" that receives the
// views) and remembers the page last reported at rest.

#include <memory>
#include <vector>

#include "menu/scroll/DataCreator.h"
#include "menu/scroll/GraphItem.h"
#include "menu/scroll/IStatistic.h"
#include "menu/scroll/ViewsLine.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"

namespace Architecture::Statistics {
class StatisticsScroll;
}

namespace Updated::Scripts::Menu::ScrollComponents {

class LevelsMainLoop : public Architecture::Statistics::Interfaces::IStatistic {
 public:
  static constexpr float heightPosition = 0.0f;

  // Throws std::invalid_argument naming what is missing when the hierarchy is incomplete, and
  // for a row without views or a template without width.
  LevelsMainLoop(platform::UiRect& container, int viewCount,
                 const Architecture::Statistics::ViewsLine::AdditionalFactory& viewAdditional);
  LevelsMainLoop(const LevelsMainLoop&) = delete;  // its step listener points at it
  LevelsMainLoop& operator=(const LevelsMainLoop&) = delete;

  float StatisticsViewWidth() const override { return statisticsViewWidth; }
  Architecture::Statistics::ViewsLine& ViewLine() override { return *viewsLine; }

  void SetupStatisticsScroll(Architecture::Statistics::StatisticsScroll& scroll);
  void UpdateArrowsActivityByStep(int step) { currentStep = step; }
  int CurrentStep() const { return currentStep; }
  DataCreator& Data() { return dataCreator; }
  const std::vector<Architecture::Statistics::GraphItem*>& GraphItems() const { return graphItems; }

 private:
  DataCreator dataCreator;
  std::unique_ptr<Architecture::Statistics::ViewsLine> viewsLine;
  std::vector<Architecture::Statistics::GraphItem*> graphItems;
  platform::Ref<platform::UiRect> pool;
  Architecture::Statistics::StatisticsScroll* statisticsScroll = nullptr;
  float statisticsViewWidth = 0;
  int currentStep = 0;
};

}  // namespace Updated::Scripts::Menu::ScrollComponents
