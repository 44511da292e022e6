/*
 * Fades listed graphics and mesh renderers by multiplying a remembered base opacity with one
 * shared multiplier. Elements are listed first, then PrepareToWork records a base for each
 * position, and JobSetAlpha writes base times multiplier. While active, each Update steps
 * localAlpha toward targetAlpha and hands it to JobSetAlpha, which notes it in addedAlpha; the
 * fade ends once both are close to the target. Elements and bases are paired by index, so a change
 * to the lists calls for a new PrepareToWork.
 */
#include "toolkit/design/UIAlphaSync.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "toolkit/dispatch/SyncWithBehaviour.h"
#include "toolkit/other/OtherHTools.h"

namespace HomeTools::Source::Design {

namespace {
using Other::OtherHTools;

template <class T>
bool listed(const std::vector<platform::Ref<T>>& list, const T& element) {
  return std::any_of(list.begin(), list.end(),
                     [&](const platform::Ref<T>& r) { return r.get() == &element; });
}
}  // namespace

void UIAlphaSync::AddElement(platform::Graphic& graphic) {
  if (!listed(groupOfGraphics_, graphic)) groupOfGraphics_.emplace_back(graphic);
}

void UIAlphaSync::AddMaterialElement(platform::MeshRenderer& material) {
  if (!listed(groupOfMaterials_, material)) groupOfMaterials_.emplace_back(material);
}

// Unlike AddElement, this does not look for duplicates. A graphic listed twice is harmless to the
// fade: PrepareToWork records the same base for both entries, so the same alpha is written twice.
void UIAlphaSync::AddElements(const std::vector<platform::Graphic*>& graphics) {
  for (platform::Graphic* g : graphics) {
    if (g) groupOfGraphics_.emplace_back(g);
  }
}

void UIAlphaSync::AddElements(const std::vector<platform::UiRect*>& rectangles) {
  for (platform::UiRect* rect : rectangles) {
    if (!rect) continue;  // a child without a rectangle holds nothing to fade
    if (rect->transform().childCount() > 0)
      AddElements(OtherHTools::ReturnChildren<platform::UiRect>(rect->transform()));
    if (auto* graphic = rect->object().getComponent<platform::Graphic>())
      groupOfGraphics_.emplace_back(graphic);
  }
}

void UIAlphaSync::PrepareToWork(float alpha) {
  const bool own = alpha == -1.0f;
  alphaOfGraphics_.clear();
  // A destroyed graphic still gets an entry, which keeps the two lists aligned by index;
  // JobSetAlpha skips it, so the value stored for it is not used.
  for (const auto& g : groupOfGraphics_) alphaOfGraphics_.push_back(own && g ? g->color.a : alpha);
  alphaOfMaterials_.clear();
  for (const auto& m : groupOfMaterials_)
    alphaOfMaterials_.push_back(own && m ? m->color.a : alpha);
  localAlpha = own ? 1.0f : alpha;
}

void UIAlphaSync::JobSetAlpha(float alpha) {
  const float c = std::clamp(alpha, 0.0f, 1.0f);
  // Elements added since the last PrepareToWork have no remembered opacity and are left alone.
  const std::size_t graphics = std::min(groupOfGraphics_.size(), alphaOfGraphics_.size());
  for (std::size_t i = 0; i < graphics; ++i) {
    platform::Graphic* g = groupOfGraphics_[i].get();
    if (!g) continue;
    // Starting from the remembered base, not the current alpha, keeps repeated calls from
    // compounding: base 0.8 with multiplier 0.5 gives 0.4 however often it is applied.
    g->color.a = alphaOfGraphics_[i] * c;
    if (EnableDebugJob)
      engine_.log().info("type: Graphics; alpha: " + OtherHTools::GeneralText(g->color.a) +
                         "; main Alpha: " + OtherHTools::GeneralText(alphaOfGraphics_[i]));
  }
  const std::size_t materials = std::min(groupOfMaterials_.size(), alphaOfMaterials_.size());
  for (std::size_t i = 0; i < materials; ++i) {
    platform::MeshRenderer* m = groupOfMaterials_[i].get();
    if (!m) continue;
    m->color.a = alphaOfMaterials_[i] * c;
    if (EnableDebugJob)
      engine_.log().info("type: Graphics; alpha: " + OtherHTools::GeneralText(m->color.a) +
                         "; main Alpha: " + OtherHTools::GeneralText(alphaOfMaterials_[i]));
  }
  // Kept unclamped because Update compares it with targetAlpha, which is not clamped either; with
  // a target of 2, a stored 1 would keep the fade from ending.
  addedAlpha = alpha;
}

void UIAlphaSync::EnableByAlpha(float alpha) {
  for (const auto& ref : groupOfGraphics_) {
    platform::Graphic* g = ref.get();
    if (!g) continue;
    // Graphics that catch taps keep their enabled state unless DisableWithRays is set.
    if (g->raycastTarget && !DisableWithRays) continue;
    if (alpha <= 0.0f && g->enabled()) {
      g->setEnabled(false);
    } else if (alpha > 0.0f && !g->enabled()) {
      g->setEnabled(true);
    }
  }
}

void UIAlphaSync::Enable(bool on) {
  for (const auto& ref : groupOfGraphics_) {
    if (platform::Graphic* g = ref.get()) g->setEnabled(on);
  }
}

std::string UIAlphaSync::LocalAlphaDebug() const {
  return OtherHTools::GeneralText(localAlpha);
}

void UIAlphaSync::Dispose() {
  HTools::SyncWithBehaviour::Instance(engine_).RemoveObserver(this);
}

void UIAlphaSync::Update() {
  if (!active) return;
  if (EnableDebug)
    engine_.log().info("localAlpha: " + OtherHTools::GeneralText(localAlpha) +
                       "; targetAlpha: " + OtherHTools::GeneralText(targetAlpha) +
                       "; addedAlpha: " + OtherHTools::GeneralText(addedAlpha));
  // Both values must be close. If SetDefaultAlpha puts localAlpha on a target of 1 while
  // addedAlpha is still 0, this frame applies 1 and the next one ends the fade.
  if (std::fabs(localAlpha - targetAlpha) < 0.001f &&
      std::fabs(addedAlpha - targetAlpha) < 0.001f) {
    active = false;
    // A Lerp step below full speed only closes part of the gap, so the exact target is written
    // here; localAlpha itself keeps its last value.
    JobSetAlpha(targetAlpha);
    if (UpdateEnableByAlpha) EnableByAlpha(targetAlpha);
    return;
  }
  localAlpha = MoveMarker(localAlpha, targetAlpha, Speed, SpeedMode);
  JobSetAlpha(localAlpha);
}

}  // namespace HomeTools::Source::Design
