/*
 * Moves graphics between a start and a target colour with one shared marker. AddElement pairs the
 * graphic's colour at that moment with its target, PrepareToWork captures the start colours
 * afresh, and JobSetColor writes the mix. While active, Update steps localMarker toward
 * targetMarker and applies it. The graphic and colour lists share indexes, so they must grow and
 * empty together.
 */
#include "toolkit/design/UIColorSync.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "toolkit/dispatch/SyncWithBehaviour.h"
#include "toolkit/other/OtherHTools.h"

namespace Packages::HomeTools::Source::Design {

namespace {
using ::HomeTools::Other::OtherHTools;
using ::HomeTools::Source::Design::MoveMarker;

platform::Color mix(const platform::Color& a, const platform::Color& b, float c) {
  return {a.r + (b.r - a.r) * c, a.g + (b.g - a.g) * c, a.b + (b.b - a.b) * c,
          a.a + (b.a - a.a) * c};
}
}  // namespace

void UIColorSync::Clear() {
  groupOfGraphics_.clear();
  colorsOfGraphics_.clear();
}

void UIColorSync::AddElement(platform::Graphic& graphic, const platform::Color& targetColor) {
  for (std::size_t i = 0; i < groupOfGraphics_.size(); ++i) {
    if (groupOfGraphics_[i].get() == &graphic) {
      colorsOfGraphics_[i] = {graphic.color, targetColor};
      return;
    }
  }
  groupOfGraphics_.emplace_back(graphic);
  colorsOfGraphics_.emplace_back(graphic.color, targetColor);
}

void UIColorSync::PrepareToWork() {
  for (std::size_t i = 0; i < groupOfGraphics_.size(); ++i) {
    // A destroyed graphic keeps its old pair, so the indexes of the others still match.
    if (platform::Graphic* g = groupOfGraphics_[i].get()) colorsOfGraphics_[i].first = g->color;
  }
  localMarker = 0.0f;
}

void UIColorSync::JobSetColor(float marker) {
  const float c = std::clamp(marker, 0.0f, 1.0f);
  for (std::size_t i = 0; i < groupOfGraphics_.size(); ++i) {
    platform::Graphic* g = groupOfGraphics_[i].get();
    if (!g) continue;
    // Mixing from the stored start colour makes the result depend on the marker alone: a red of
    // 0.2 with target 0.6 is 0.4 at marker 0.5, whatever was shown before.
    g->color = mix(colorsOfGraphics_[i].first, colorsOfGraphics_[i].second, c);
    if (EnableDebugJob) engine_.log().info("marker: " + OtherHTools::GeneralText(marker) + ";");
  }
  addedMarker = marker;
}

void UIColorSync::Dispose() {
  HTools::SyncWithBehaviour::Instance(engine_).RemoveObserver(this);
}

void UIColorSync::Update() {
  if (!active) return;
  if (EnableDebug)
    engine_.log().info("localMarker: " + OtherHTools::GeneralText(localMarker) +
                       "; targetMarker: " + OtherHTools::GeneralText(targetMarker) +
                       "; addedMarker: " + OtherHTools::GeneralText(addedMarker));
  // The second test makes sure that a marker placed on the target by SetDefaultMarker is still
  // applied once before the animator idles.
  if (std::fabs(localMarker - targetMarker) < 0.01f &&
      std::fabs(addedMarker - targetMarker) < 0.01f)
    return;
  localMarker = MoveMarker(localMarker, targetMarker, Speed, SpeedMode);
  JobSetColor(localMarker);
}

}  // namespace Packages::HomeTools::Source::Design
