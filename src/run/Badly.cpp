/*
 * Handles a hazard hit as a short cycle held in BadlyNaw: contact starts the sound, flash and
 * shake and sets 1, and the fixed update fades the flash and returns to 0. The shake runs beside
 * it as a routine and does not hold the cycle up.
 */
#include "run/Badly.h"

#include "names/Tags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiImage.h"
#include "run/BadlyReceiver.h"
#include "run/PlayOnce.h"

namespace {
const platform::Registration<Badly> registration("Badly", [](auto& t) {
  t.field("RedFonGO", &Badly::RedFonGO);
  t.field("SoundBadly", &Badly::SoundBadly);
  t.state("BadlyNaw", &Badly::BadlyNaw);
  t.operation("Shaking", &Badly::Shaking);
});

constexpr float kFlashFade = 0.02f;
constexpr double kShakeWait = 0.05;

platform::UiImage* overlayOf(const platform::Ref<platform::SceneObject>& overlay) {
  return overlay ? overlay->getComponent<platform::UiImage>() : nullptr;
}
}  // namespace

void Badly::onTriggerEnter(platform::Collider& other) {
  // A hazard is tagged on its body's object or on the collider's own.
  if (other.object().tag() == names::tag::Badly) {
    contact(other.object());
  } else if (platform::Rigidbody* body = other.attachedRigidbody()) {
    contact(body->object());
  }
}

void Badly::contact(const platform::SceneObject& other) {
  // The tag is tested again because the rigidbody path in onTriggerEnter passes its object on
  // unchecked.
  if (other.tag() != names::tag::Badly || BadlyNaw != 0) return;
  playOnce(audioSourceOf(&object()), SoundBadly);
  if (auto* receiver = object().getComponent<BadlyReceiver>()) receiver->BadlySet();
  if (platform::UiImage* red = overlayOf(RedFonGO)) red->setAlpha(1);
  startRoutine(Shaking(), "Shaking");
  if (RedFonGO) RedFonGO->setActive(true);
  BadlyNaw = 1;
}

void Badly::onFixedUpdate() {
  if (BadlyNaw != 1) return;
  platform::UiImage* red = overlayOf(RedFonGO);
  if (red && red->alpha() > 0) {
    // From alpha 1 the fade takes about 50 physics steps, and that is also how long further
    // contacts are ignored. Without an overlay image the next step is already ready again.
    red->setAlpha(red->alpha() - kFlashFade);
  } else {
    BadlyNaw = 0;
    if (RedFonGO) RedFonGO->setActive(false);
  }
}

platform::Routine Badly::Shaking() {
  constexpr std::size_t n = std::size(kShake);
  for (std::size_t i = 0; i < n; ++i) {
    transform().rotate({0, 0, kShake[i]});
    // No wait follows the last turn: 16 turns have 15 waits between them, about 0.75 seconds.
    if (i + 1 < n) co_await platform::waitSeconds(kShakeWait);
  }
}
