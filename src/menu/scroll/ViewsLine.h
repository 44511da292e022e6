#pragma once
// The row of page views of the paged scroll: one view per page copied from a template, moved
// together by damped steps, held at a fixed overshoot past either end, and asked to report the
// page that has come to rest at the centre.

#include <functional>
#include <memory>
#include <vector>

#include "menu/scroll/GraphItem.h"
#include "menu/scroll/IViewAdditional.h"
#include "menu/scroll/ViewItem.h"

namespace platform {
class SceneObject;
class UiRect;
}  // namespace platform

namespace Architecture::Statistics {

class StatisticsScroll;

class ViewsLine {
 public:
  // Makes the adapter of each new view.
  using AdditionalFactory = std::function<std::unique_ptr<Interfaces::IViewAdditional>()>;

  static constexpr float viewsHeightPosition = 0.0f;
  static constexpr float slowWhenClampedTouched = 0.17f;
  static constexpr float maxDeviationPercentage = 0.27f;

  // Copies `viewExample` `viewCount` times under `mainParent`. A row needs at least one view and
  // a template of non-zero width: anything else throws std::invalid_argument.
  ViewsLine(platform::UiRect& viewExample, platform::SceneObject& mainParent,
            const AdditionalFactory& viewAdditional, int viewCount);

  int viewCount() const { return static_cast<int>(views.size()); }
  float ViewWidth() const { return viewWidth; }
  ViewItem& View(int i) { return *views[static_cast<std::size_t>(i)]; }
  const ViewItem& View(int i) const { return *views[static_cast<std::size_t>(i)]; }

  void ConnectWithScroll(StatisticsScroll& scroll) { statisticsScroll = &scroll; }
  void SetupHeight(float position);
  // View i moves i view widths right of the template's place and shows step i.
  void SetupPositions();
  // One row step: moves every view by the damped delta and advances the scroll's joint by it.
  void AddDelta(float delta, float fullDelta);
  std::vector<GraphItem*> GetGraphItems();
  void TouchUpReaction();
  // Reports the view within 10 units of the centre (if any) once the row has moved.
  void SleepMotion();
  float ClampedDeltaByViews(float delta, float fullDelta);
  bool CheckSleepMotion() const { return !inMotion; }
  ViewItem* GetCenteredView();

  // Read and reset by the scroll's re-aim after a release.
  bool resetScrollByTouchUp = false;
  float positionClampDeflection = 0;

 private:
  void GenerateViews(platform::UiRect& viewExample, platform::SceneObject& mainParent,
                     const AdditionalFactory& viewAdditional, int count);

  std::vector<std::unique_ptr<ViewItem>> views;
  StatisticsScroll* statisticsScroll = nullptr;
  float viewWidth = 0;
  bool inMotion = false;
};

}  // namespace Architecture::Statistics
