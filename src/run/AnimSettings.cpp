/*
 * Runs a one-shot tap reaction: the flag One lets the first call of Doing through and blocks the
 * later ones.
 */
#include "run/AnimSettings.h"

#include "platform/anim/Animation.h"
#include "platform/core/ComponentRegistry.h"
#include "run/MissingReference.h"
#include "run/PlayOnce.h"

namespace {
const platform::Registration<AnimSettings> registration("AnimSettings", [](auto& t) {
  t.field("AnimNew", &AnimSettings::AnimNew);
  t.field("AnimPlay", &AnimSettings::AnimPlay);
  t.field("ObjParent", &AnimSettings::ObjParent);
  t.field("Sound", &AnimSettings::Sound);
  t.state("One", &AnimSettings::One);
  t.operation("Doing", &AnimSettings::Doing);
});
}  // namespace

void AnimSettings::Doing() {
  if (!One) return;
  if (auto* player = object().getComponent<platform::Animation>()) player->stop();
  playOnce(audioSourceOf(&object()), Sound);
  // The clip is optional. When AnimNew is set, a missing object and an object without a player are
  // both reported, and the sound has already started by then.
  if (AnimNew) {
    auto* player = ObjParent ? ObjParent->getComponent<platform::Animation>() : nullptr;
    if (player)
      player->play(AnimPlay);
    else
      missingReference(*this, "ObjParent's animation player");
  }
  One = false;
}
