/*
 * Owns the page views and moves them as one block, so their spacing stays as SetupPositions left
 * it. Each AddDelta damps the requested step by how near the row is to the end it is heading for,
 * then passes the damped step to both the views and the scroll's joint, which keeps the two in
 * agreement. The same step may make the scroll re-aim its target after a release. SleepMotion then
 * reports the centred page.
 */
#include "menu/scroll/ViewsLine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "menu/scroll/StatisticsScroll.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace Architecture::Statistics {

ViewsLine::ViewsLine(platform::UiRect& viewExample, platform::SceneObject& mainParent,
                     const AdditionalFactory& viewAdditional, int viewCount)
    : viewWidth(viewExample.size().x) {
  // Both checks come before GenerateViews, so a throw here leaves no copies in the scene.
  if (viewCount <= 0) throw std::invalid_argument("a scroll needs at least one page view");
  if (!(std::abs(viewWidth) > 0.0f)) {
    throw std::invalid_argument("the page view template '" + viewExample.object().name() +
                                "' has no width");
  }
  GenerateViews(viewExample, mainParent, viewAdditional, viewCount);
}

void ViewsLine::GenerateViews(platform::UiRect& viewExample, platform::SceneObject& mainParent,
                              const AdditionalFactory& viewAdditional, int count) {
  platform::Engine& engine = viewExample.engine();
  views.reserve(static_cast<std::size_t>(count));
  for (int order = 0; order < count; ++order) {
    platform::SceneObject& copy = engine.instantiate(viewExample.object(), &mainParent.transform());
    platform::UiRect* rect = copy.getComponent<platform::UiRect>();
    if (!rect) rect = &copy.addComponent<platform::UiRect>();
    auto item = std::make_unique<ViewItem>(*rect, viewAdditional(), order);
    item->SetupHeightPosition(viewsHeightPosition);
    views.push_back(std::move(item));
  }
}

void ViewsLine::SetupHeight(float position) {
  for (auto& v : views) v->SetupHeightPosition(position);
}

void ViewsLine::SetupPositions() {
  for (int i = 0; i < viewCount(); ++i) {
    ViewItem& v = View(i);
    // This is a relative move from the copied place, so it must run only once per row: at width
    // 800, view 2 goes 1600 to the right, and a second call would add another 1600.
    v.AddDeltaWidth(viewWidth * static_cast<float>(i));
    v.Graph().SetupStep(i);
    v.Graph().UpdateStep(0);
  }
}

void ViewsLine::AddDelta(float delta, float fullDelta) {
  inMotion = true;
  const float d = ClampedDeltaByViews(delta, fullDelta);
  for (auto& v : views) v->AddDeltaWidth(d);
  if (statisticsScroll) statisticsScroll->AddDeltaBackToJoin(d);
}

std::vector<GraphItem*> ViewsLine::GetGraphItems() {
  std::vector<GraphItem*> items;
  items.reserve(views.size());
  for (auto& v : views) items.push_back(&v->Graph());
  return items;
}

void ViewsLine::TouchUpReaction() {
  if (statisticsScroll) statisticsScroll->CheckForResetInertiaWhenUntouched();
}

void ViewsLine::SleepMotion() {
  if (!inMotion) return;
  for (auto& v : views) {
    if (std::abs(v->Position()) < 10.0f) {
      v->Graph().MotionSlept();
      break;
    }
  }
  // Cleared even when no view is near the centre; the next AddDelta sets it again.
  inMotion = false;
}

float ViewsLine::ClampedDeltaByViews(float delta, float fullDelta) {
  // Each end has its own formula: the first view can be pulled 27 % of a view right of the
  // centre; the last is damped from 46 % right of the centre down to 27 % left of it.
  if (delta < 0) {
    const ViewItem& last = *views.back();
    const float w = last.Width(), x = last.Position();
    const float deviation = -maxDeviationPercentage * w;
    // With w = 800 the deviation is -216: x = 368 or more gives c = 1, x = 0 gives 216 / 584 =
    // 0.37, and x = -216 gives 0, which stops the row.
    const float c = std::clamp(std::abs(x - deviation) / (w + deviation), 0.0f, 1.0f);
    // This flag and the deflection must be set before TouchUpReaction, which may re-aim the target
    // from them. The step in hand still uses the old delta.
    resetScrollByTouchUp = x + fullDelta < 0;
    positionClampDeflection = x;
    TouchUpReaction();
    delta = delta * c * slowWhenClampedTouched;
  }
  if (delta > 0) {
    const ViewItem& first = *views.front();
    const float w = first.Width(), x = first.Position();
    const float deviation = maxDeviationPercentage * w;
    // With w = 800, c is 1 while x is at or left of 0, 0.5 at x = 108 and 0 at x = 216.
    const float c = std::clamp(std::abs(x - deviation) / deviation, 0.0f, 1.0f);
    resetScrollByTouchUp = x + fullDelta > 0;
    positionClampDeflection = x;
    TouchUpReaction();
    delta = delta * c * slowWhenClampedTouched;
  }
  return delta;
}

ViewItem* ViewsLine::GetCenteredView() {
  ViewItem* best = nullptr;
  for (auto& v : views) {
    // The comparison is strict, so of two equally near views the one with the lower index wins.
    if (!best || std::abs(v->Position()) < std::abs(best->Position())) best = v.get();
  }
  return best;
}

}  // namespace Architecture::Statistics
