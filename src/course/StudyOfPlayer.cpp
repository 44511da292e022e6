/*
 * Plays a table of steps as one routine on the object's own image: each step waits, may swap the
 * sprite, then changes the alpha once per fixed step until it reaches 1 or 0. Without an image the
 * routine never starts, so the object is not destroyed here.
 */
#include "course/StudyOfPlayer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiImage.h"

namespace {
const platform::Registration<StudyOfPlayer> registration("StudyOfPlayer", [](auto& t) {
  t.field("Arrow", &StudyOfPlayer::Arrow);
  t.field("Slabs", &StudyOfPlayer::Slabs);
  t.field("Collision_spr", &StudyOfPlayer::Collision_spr);
});
}  // namespace

void StudyOfPlayer::onStart() {
  image_ = object().getComponent<platform::UiImage>();
  if (image_) startRoutine(sequence(), "sequence");
}

platform::Routine StudyOfPlayer::sequence() {
  struct Step {
    double wait;
    const std::string* picture;
    float fade;
  };
  // Each entry holds the seconds to wait, the picture to swap in (null keeps the current one) and
  // the signed alpha change.
  const Step steps[] = {{2, nullptr, 0.05f},  {5, nullptr, -0.05f},        {7, &Slabs, 0.1f},
                        {7, nullptr, -0.05f}, {25, &Collision_spr, 0.05f}, {4, nullptr, -0.1f}};
  for (const Step& s : steps) {
    co_await platform::waitSeconds(s.wait);
    if (s.picture && image_) image_->sprite = *s.picture;
    while (image_ && (s.fade > 0 ? image_->alpha() < 1 : image_->alpha() > 0)) {
      image_->setAlpha(image_->alpha() + s.fade);
      co_await platform::waitFixedStep();
    }
  }
  object().destroy();
}
