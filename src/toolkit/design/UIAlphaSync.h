#pragma once
// Fades a set of UI graphics and mesh renderers between zero and their remembered opacity. The
// current multiplier moves toward the target each frame (Lerp or Sum); once it and the last
// applied value are within 0.001 of the target, the animator applies the target exactly, stops,
// and optionally switches the graphics on or off to match.
//
// Materials here are the colours of mesh renderers (the engine keeps a material's colour on the
// renderer that draws it).

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"
#include "toolkit/design/Mode.h"
#include "toolkit/dispatch/IBehaviorSync.h"

namespace platform {
class Engine;
}

namespace HomeTools::Source::Design {

class UIAlphaSync : public HTools::IBehaviorSync {
 public:
  explicit UIAlphaSync(platform::Engine& engine) : engine_(engine) {}

  float Speed = 0.0f;
  Mode SpeedMode = Mode::Lerp;
  bool UpdateEnableByAlpha = false;  // switch graphics on or off when an animation ends
  bool DisableWithRays = false;      // also switch graphics that catch taps
  bool EnableDebug = false;
  bool EnableDebugJob = false;

  const std::vector<platform::Ref<platform::Graphic>>& groupOfGraphics() const {
    return groupOfGraphics_;
  }
  const std::vector<float>& alphaOfGraphics() const { return alphaOfGraphics_; }
  const std::vector<platform::Ref<platform::MeshRenderer>>& groupOfMaterials() const {
    return groupOfMaterials_;
  }
  float LocalAlpha() const { return localAlpha; }
  bool IsActive() const { return active; }

  void Clear() { groupOfGraphics_.clear(); }  // the materials stay
  void AddElement(platform::Graphic& graphic);
  void AddMaterialElement(platform::MeshRenderer& material);
  void AddElements(const std::vector<platform::Graphic*>& graphics);
  // Children first (recursively, through their rectangles), then each rectangle's own graphic.
  void AddElements(const std::vector<platform::UiRect*>& rectangles);
  // Remembers each element's current alpha (alpha = -1) or alpha itself; the multiplier becomes 1
  // or alpha.
  void PrepareToWork(float alpha);
  void SetAlphaByDynamic(float alpha) { targetAlpha = alpha; }
  void SetDefaultAlpha(float alpha) { localAlpha = alpha; }
  void Run() { active = true; }
  void Stop() { active = false; }
  void SetAlpha(float alpha) { JobSetAlpha(alpha); }
  void JobSetAlpha(float alpha);
  void CheckAlphaByTarget() { EnableByAlpha(localAlpha); }
  void EnableByAlpha(float alpha);
  void Enable(bool on);
  std::string LocalAlphaDebug() const;
  void Dispose();

  void Start() override {}
  void Update() override;

 private:
  platform::Engine& engine_;
  std::vector<platform::Ref<platform::Graphic>> groupOfGraphics_;
  std::vector<float> alphaOfGraphics_;
  std::vector<platform::Ref<platform::MeshRenderer>> groupOfMaterials_;
  std::vector<float> alphaOfMaterials_;
  float localAlpha = 0.0f;
  float targetAlpha = 0.0f;
  float addedAlpha = 0.0f;
  bool active = false;
};

}  // namespace HomeTools::Source::Design
