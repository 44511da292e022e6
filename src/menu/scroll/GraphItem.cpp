/*
 * Turns a step number into placed and filled elements on one page view. SetupMainElements must
 * come first, as the step updates do nothing visible without a data source. UpdateStep then
 * fetches the record, gathers enough elements, places them and fills them, while
 * UpdateAfterDataChanged normally refreshes the elements already in use. inUsing and inPool hold
 * plain pointers into owned_, which keeps the elements alive for as long as this item exists.
 */
#include "menu/scroll/GraphItem.h"

#include <cstddef>

namespace Architecture::Statistics {

// The width is read once here, so a later resize of the view does not change the element
// positions.
GraphItem::GraphItem(platform::UiRect& view, Interfaces::IViewAdditional& viewAdditional)
    : viewPlace(view), viewAdditional_(viewAdditional), viewPlaceWidth(view.size().x) {}

void GraphItem::SetupMainElements(Interfaces::IGraphicInfo& graphicInfo,
                                  std::unique_ptr<IGraphElement> exampleElement) {
  currentGraphicInfo = &graphicInfo;
  exampleGraphElement = exampleElement.get();
  if (platform::UiRect* view = viewPlace.get()) exampleGraphElement->SetupViewPlace(*view);
  // The template doubles as the first visible element and may be parked like the others; clones
  // are still made from it then.
  inUsing.push_back(exampleGraphElement);
  owned_.push_back(std::move(exampleElement));
}

void GraphItem::SetupStep(int startStep) {
  Step = startStep + (currentGraphicInfo ? currentGraphicInfo->DefaultStep() : 0);
}

void GraphItem::UpdateStep(int stepDirection) {
  // The step moves even if the record turns out unusable; the elements then keep their earlier
  // content. A direction of 0 loads the current step.
  Step += stepDirection;
  if (!currentGraphicInfo) return;
  const GraphDataStruct current = currentGraphicInfo->GetInfo(Step);
  if (!current.Actual()) return;
  SetupElementsToGraphic(current.ElementCount(), current);
  // The neighbours are passed on without an Actual() check, and at step 0 the source is asked for
  // step -1, so source and adapter must cope with both.
  const GraphDataStruct preview = currentGraphicInfo->GetInfo(Step - 1);
  const GraphDataStruct next = currentGraphicInfo->GetInfo(Step + 1);
  viewAdditional_.FullUpdate(preview, current, next);
  EmptyActivity = current.EmptyActivity();
  noData = current.NoData;
}

void GraphItem::MotionSlept() {
  if (currentGraphicInfo) currentGraphicInfo->SendStepToOther(Step);
}

void GraphItem::UpdateAfterDataChanged() {
  if (!currentGraphicInfo) return;
  const GraphDataStruct current = currentGraphicInfo->GetInfo(Step);
  if (!current.Actual()) return;
  // noData describes the record shown last. If that one had no data, the elements are laid out and
  // filled from scratch; otherwise they only get the dynamic update, without being placed again.
  if (noData) {
    SetupElementsToGraphic(current.ElementCount(), current);
  } else {
    UpdateGraphicByCorrectedData(inUsing, current);
  }
  const GraphDataStruct preview = currentGraphicInfo->GetInfo(Step - 1);
  const GraphDataStruct next = currentGraphicInfo->GetInfo(Step + 1);
  viewAdditional_.Update(preview, current, next);
  EmptyActivity = current.EmptyActivity();
  noData = current.NoData;
}

void GraphItem::SetupElementsToGraphic(int count, const GraphDataStruct& record) {
  std::vector<IGraphElement*> slots(static_cast<std::size_t>(count > 0 ? count : 0), nullptr);
  SetupActualElements(slots);
  PlaceOnGraphic(slots);
  UpdateGraphicByData(slots, record);
}

// With three elements in use and one slot, the first stays and two are parked. A following request
// for four takes the kept one, then the two parked ones, then one new clone.
void GraphItem::SetupActualElements(std::vector<IGraphElement*>& slots) {
  const std::size_t n = slots.size();
  std::size_t filled = 0;
  for (IGraphElement* element : inUsing) {
    if (filled < n) {
      slots[filled++] = element;
    } else {
      element->SetToPool();
      inPool.push_back(element);
    }
  }
  inUsing.clear();
  while (filled < n && !inPool.empty()) {
    slots[filled++] = inPool.front();
    inPool.erase(inPool.begin());
  }
  // Without a template the remaining slots stay null, which is why the placing and filling loops
  // test each slot.
  while (filled < n && exampleGraphElement) {
    owned_.push_back(exampleGraphElement->CreateClone());
    slots[filled++] = owned_.back().get();
  }
  // Only the filled part is kept, so inUsing never holds a null from an unfilled slot.
  inUsing.assign(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(filled));
}

void GraphItem::PlaceOnGraphic(const std::vector<IGraphElement*>& slots) {
  const float n = static_cast<float>(slots.size());
  const float w = viewPlaceWidth;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) continue;
    // Centres each element in its own equal share of the width: for a width of 300 and three slots
    // the positions are -100, 0 and 100. With no slots the loop does not run, so n is never a zero
    // divisor.
    slots[i]->SetToView(-w / 2 + (2.0f * static_cast<float>(i) + 1.0f) * w / (2.0f * n));
  }
}

void GraphItem::UpdateGraphicByData(const std::vector<IGraphElement*>& slots,
                                    const GraphDataStruct& record) {
  if (!record.Actual()) return;
  const auto& descriptions = *record.GraphElementsDescription;
  for (std::size_t i = 0; i < slots.size() && i < descriptions.size(); ++i) {
    if (!slots[i]) continue;
    slots[i]->Update(record.GraphElementsInfo[i], descriptions[i], record.GraphElementActive[i],
                     record.Highlighted == static_cast<int>(i));
  }
}

void GraphItem::UpdateGraphicByCorrectedData(const std::vector<IGraphElement*>& slots,
                                             const GraphDataStruct& record) {
  if (!record.Actual()) return;
  const std::size_t n = static_cast<std::size_t>(record.ElementCount());
  for (std::size_t i = 0; i < slots.size() && i < n; ++i) {
    slots[i]->UpdateDynamic(record.GraphElementsInfo[i], record.GraphElementActive[i],
                            record.Highlighted == static_cast<int>(i));
  }
}

}  // namespace Architecture::Statistics
