#pragma once
// Blends a set of UI graphics from their captured colours (marker 0) to per-element target colours
// (marker 1). The marker moves toward its target each frame (Lerp or Sum); within 0.01 of it the
// animator stays active and applies nothing more, so it can end up to 0.01 short.

#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "toolkit/design/Mode.h"
#include "toolkit/dispatch/IBehaviorSync.h"

namespace platform {
class Engine;
}

namespace Packages::HomeTools::Source::Design {

using ::HomeTools::Source::Design::Mode;

class UIColorSync : public HTools::IBehaviorSync {
 public:
  explicit UIColorSync(platform::Engine& engine) : engine_(engine) {}

  float Speed = 0.0f;
  Mode SpeedMode = Mode::Lerp;
  bool EnableDebug = false;
  bool EnableDebugJob = false;

  const std::vector<platform::Ref<platform::Graphic>>& groupOfGraphics() const {
    return groupOfGraphics_;
  }
  // (start colour, target colour) per graphic.
  const std::vector<std::pair<platform::Color, platform::Color>>& colorsOfGraphics() const {
    return colorsOfGraphics_;
  }
  float LocalMarker() const { return localMarker; }
  bool IsActive() const { return active; }

  void Clear();
  // Listed: its pair becomes (current colour, target); else appended with that pair.
  void AddElement(platform::Graphic& graphic, const platform::Color& targetColor);
  // Every start colour becomes its graphic's current colour; the marker becomes 0.
  void PrepareToWork();
  void SetTargetByDynamic(float marker) { targetMarker = marker; }
  void SetDefaultMarker(float marker) { localMarker = marker; }
  void Run() { active = true; }
  void Stop() { active = false; }
  void SetColor(float marker) { JobSetColor(marker); }
  void JobSetColor(float marker);
  void Dispose();

  void Start() override {}
  void Update() override;

 private:
  platform::Engine& engine_;
  std::vector<platform::Ref<platform::Graphic>> groupOfGraphics_;
  std::vector<std::pair<platform::Color, platform::Color>> colorsOfGraphics_;
  float localMarker = 0.0f;
  float targetMarker = 0.0f;
  float addedMarker = 0.0f;
  bool active = false;
};

}  // namespace Packages::HomeTools::Source::Design
