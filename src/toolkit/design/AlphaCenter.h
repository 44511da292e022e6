#pragma once
// Fades a whole UI sub-tree at once. On its first frame (after `yieldOrder` frames) it collects
// every UI image and text on its object and its active descendants, remembering each one's own
// opacity; from then on each shows its remembered opacity × the global alpha, and at a global
// alpha of 0 the elements are switched off (neither drawn nor hit). IgnoreSyncFlagFull and
// IgnoreSyncFlagSwitch markers exclude an object from the fade, or only from the switching.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace HomeTools::Source::Design {

class AlphaCenter : public platform::Behaviour {
 public:
  int yieldOrder = 0;        // frames to wait before collecting
  float globalAlpha = 1.0f;  // requested; negative: hold (nothing applied)

  // Requests an alpha for the next frame and ends a smooth move.
  void SetGlobalAlpha(float alpha);
  // From the next frame on, moves globalAlpha toward alpha by step per frame (and keeps it there).
  void SetSmoothAlpha(float alpha, float step);
  // Applies alpha at once, switching the elements on or off to match.
  void SetGlobalAlphaFixed(float alpha);
  // Sets a collected element's remembered opacity (alpha ÷ 255 when RGBA32); shown at the next
  // application of the global alpha. Elements not collected are ignored.
  void UpdateElementAlpha(platform::UiImage& element, float alpha, bool RGBA32);
  void UpdateElementAlpha(platform::UiText& element, float alpha, bool RGBA32);

  // Run state, for tests and reports.
  float appliedAlpha() const { return _globalAlpha; }
  bool elementsActive() const { return _active; }
  const std::vector<platform::Ref<platform::UiImage>>& images() const { return _elementsImage; }
  const std::vector<platform::Ref<platform::UiText>>& texts() const { return _elementsText; }
  const std::vector<float>& imageAlphas() const { return _elementsImageAlpha; }
  const std::vector<float>& textAlphas() const { return _elementsTextAlpha; }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  platform::Routine Collect();
  void collectNow();
  void collectFrom(platform::SceneObject& object);
  void applyAlpha();
  void switchElements(bool on);

  float _smoothAlpha = -1.0f;
  float _smoothAlphaStep = -1.0f;
  float _globalAlpha = 1.0f;
  std::vector<platform::Ref<platform::UiImage>> _elementsImage;
  std::vector<platform::Ref<platform::UiText>> _elementsText;
  std::vector<float> _elementsImageAlpha;
  std::vector<float> _elementsTextAlpha;
  std::vector<int> _elementsImageIgnore;
  std::vector<int> _elementsTextIgnore;
  bool _active = true;
};

}  // namespace HomeTools::Source::Design
