#pragma once
// A full-screen cover of a level scene (the image on its own object), faded towards a target
// alpha with a callback. While its alpha is above 0.01 it catches taps, so the controls beneath
// it cannot be pressed mid-fade. GameBlackout and AdditionalBlackout are the two kinds.

#include <functional>

#include "course/CoverFade.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"

class LevelCover : public platform::Behaviour {
 public:
  float speed = 0.1f;  // share of the remaining gap closed per frame at 60 frames a second
  platform::Ref<platform::UiImage> screen;

  // Fades to `alpha`; the callback (may be empty) replaces a pending one.
  void StartVisible(float alpha, std::function<void()> finishedProcessAction = {});
  // Applies an alpha at once (the fade's own alpha is left alone).
  void SetupAlpha(float alpha);
  float alpha() const { return fade_.process; }
  bool fading() const { return fade_.active; }

 protected:
  // Takes the own image and shows `alpha`; an opaque start fades in at once.
  void setUp(float alpha);
  void onUpdate() override;

 private:
  CoverFade fade_;
};

// Registers the fields both covers have.
template <class Builder>
void describeLevelCoverFields(Builder& t) {
  t.field("speed", &LevelCover::speed);
  t.state("screen", &LevelCover::screen);
}
