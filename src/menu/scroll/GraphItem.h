#pragma once
// The content binding of one page view: asks the data source for the record of the view's step,
// lays a pooled set of elements across the view and hands the previous, current and next records
// to the view's adapter. Elements are reused in a fixed order (kept ones first, then parked ones
// in park order, then new clones of the template element).

#include <memory>
#include <vector>

#include "menu/scroll/GraphDataStruct.h"
#include "menu/scroll/IGraphElement.h"
#include "menu/scroll/IGraphicInfo.h"
#include "menu/scroll/IViewAdditional.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"

namespace Architecture::Statistics {

class GraphItem {
 public:
  using IGraphElement = Interfaces::IGraphElement;

  GraphItem(platform::UiRect& view, Interfaces::IViewAdditional& viewAdditional);

  bool EmptyActivity = false;
  int Step = 0;

  Interfaces::IViewAdditional& ViewAdditional() const { return viewAdditional_; }
  const std::vector<IGraphElement*>& InUsing() const { return inUsing; }
  const std::vector<IGraphElement*>& InPool() const { return inPool; }

  // The data source and the template element, which is also the first element in use.
  void SetupMainElements(Interfaces::IGraphicInfo& graphicInfo,
                         std::unique_ptr<IGraphElement> exampleElement);
  void SetupStep(int startStep);
  void SetupStepFixed(int startStep) { Step = startStep; }
  void UpdateStep(int stepDirection);
  // The view came to rest at the centre: report its step.
  void MotionSlept();
  void UpdateAfterDataChanged();

  void SetupElementsToGraphic(int count, const GraphDataStruct& record);
  void SetupActualElements(std::vector<IGraphElement*>& slots);
  void PlaceOnGraphic(const std::vector<IGraphElement*>& slots);
  void UpdateGraphicByData(const std::vector<IGraphElement*>& slots, const GraphDataStruct& record);
  void UpdateGraphicByCorrectedData(const std::vector<IGraphElement*>& slots,
                                    const GraphDataStruct& record);

 private:
  platform::Ref<platform::UiRect> viewPlace;
  Interfaces::IGraphicInfo* currentGraphicInfo = nullptr;
  IGraphElement* exampleGraphElement = nullptr;
  Interfaces::IViewAdditional& viewAdditional_;
  std::vector<IGraphElement*> inUsing;
  std::vector<IGraphElement*> inPool;
  float viewPlaceWidth = 0;
  bool noData = false;
  std::vector<std::unique_ptr<IGraphElement>> owned_;  // every element ever made for this view
};

}  // namespace Architecture::Statistics
