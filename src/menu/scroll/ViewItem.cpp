/*
 * Moves one page's rectangle along x and rewrites its y from the stored height on each move, so a
 * y set elsewhere does not last. The rectangle is held through a Ref: once it is gone, position
 * and width read as zero and writes do nothing.
 */
#include "menu/scroll/ViewItem.h"

namespace Architecture::Statistics {

ViewItem::ViewItem(platform::UiRect& view,
                   std::unique_ptr<Interfaces::IViewAdditional> viewAdditional, int order)
    : rect_(view), viewAdditional_(std::move(viewAdditional)) {
  viewAdditional_->Setup(view, order);
  // The GraphItem is given a reference to the adapter, so viewAdditional_ is declared before
  // graphItem_ and is destroyed after it.
  graphItem_ = std::make_unique<GraphItem>(view, *viewAdditional_);
}

glm::vec2 ViewItem::AnchoredPosition() const {
  const platform::UiRect* r = rect_.get();
  return r ? r->anchoredPosition : glm::vec2(0.0f);
}

float ViewItem::Width() const {
  const platform::UiRect* r = rect_.get();
  return r ? r->size().x : 0.0f;
}

void ViewItem::setAnchored(glm::vec2 position) {
  if (platform::UiRect* r = rect_.get()) r->anchoredPosition = position;
}

void ViewItem::SetupHeightPosition(float position) {
  heightPosition = position;
  setAnchored({AnchoredPosition().x, position});
}

void ViewItem::AddDeltaWidth(float delta) {
  setAnchored({AnchoredPosition().x + delta, heightPosition});
}

void ViewItem::SetWidth(float x) {
  setAnchored({x, heightPosition});
}

int ViewItem::CompareTo(const ViewItem* other) const {
  if (other == this) return 0;
  if (!other) return 1;
  const float a = Position(), b = other->Position();
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace Architecture::Statistics
