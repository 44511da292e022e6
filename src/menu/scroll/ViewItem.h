#pragma once
// One page view of the paged scroll: a UI rectangle moved along x, with its content adapter and
// the GraphItem that binds content to it. Views order by their x position.

#include <glm/vec2.hpp>
#include <memory>

#include "menu/scroll/GraphItem.h"
#include "menu/scroll/IViewAdditional.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"

namespace Architecture::Statistics {

class ViewItem {
 public:
  // Sets the adapter up on the view first, then makes the view's GraphItem.
  ViewItem(platform::UiRect& view, std::unique_ptr<Interfaces::IViewAdditional> viewAdditional,
           int order);

  GraphItem& Graph() { return *graphItem_; }
  const GraphItem& Graph() const { return *graphItem_; }
  platform::UiRect* Rect() const { return rect_.get(); }

  glm::vec2 AnchoredPosition() const;
  float Position() const { return AnchoredPosition().x; }
  float Width() const;

  void SetupHeightPosition(float position);
  void AddDeltaWidth(float delta);
  void AddDeltaWidthFixed(float x) { SetWidth(x); }
  void SetWidth(float x);
  void MoveDataForward() { graphItem_->UpdateStep(2); }
  void MoveDataBack() { graphItem_->UpdateStep(-2); }

  // 0 for itself, 1 against an absent view, otherwise as the x positions compare.
  int CompareTo(const ViewItem* other) const;

 private:
  void setAnchored(glm::vec2 position);

  platform::Ref<platform::UiRect> rect_;
  float heightPosition = 0;
  std::unique_ptr<Interfaces::IViewAdditional> viewAdditional_;
  std::unique_ptr<GraphItem> graphItem_;
};

}  // namespace Architecture::Statistics
