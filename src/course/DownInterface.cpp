/*
 * Serves two independent roles, chosen by the flags ThisSound and ThisDistance, and one object may
 * have both. The sound role loads the stored switch at start, applies it, and flips it on each
 * tap; the distance role adds up its keys once at start.
 */
#include "course/DownInterface.h"

#include <algorithm>

#include "names/SaveKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/storage/Settings.h"

namespace {
const platform::Registration<DownInterface> registration("DownInterface", [](auto& t) {
  t.field("ThisSound", &DownInterface::ThisSound);
  t.field("ThisDistance", &DownInterface::ThisDistance);
  t.field("RectSound", &DownInterface::RectSound);
  t.field("SpriteSyes", &DownInterface::SpriteSyes);
  t.field("SpriteSno", &DownInterface::SpriteSno);
  t.field("ScoreArray", &DownInterface::ScoreArray);
  t.field("ArrayDist", &DownInterface::ArrayDist);
  t.field("Distance", &DownInterface::Distance);
  t.state("SoundActive", &DownInterface::SoundActive);
  t.state("ToolkingArray", &DownInterface::ToolkingArray);
  t.state("AssembleDist", &DownInterface::AssembleDist);
});
}  // namespace

void DownInterface::onStart() {
  if (ThisSound) {
    SoundActive =
        engine().settings().getInt(names::key::SoundActive, names::key::SoundActiveDefault);
    applySound();
  }
  if (ThisDistance) total();
}

void DownInterface::onTapped() {
  if (!ThisSound) return;
  // A stored value other than 0 also flips to 0, so one tap brings an odd value back into range.
  SoundActive = SoundActive == 0 ? 1 : 0;
  applySound();
}

// Values other than 0 and 1 leave the audio and the sprite as they are, yet are still written
// back.
void DownInterface::applySound() {
  if (SoundActive == 0) {
    platform::AudioListener::setPause(engine(), true);
    if (RectSound) RectSound->sprite = SpriteSno;
  } else if (SoundActive == 1) {
    platform::AudioListener::setPause(engine(), false);
    if (RectSound) RectSound->sprite = SpriteSyes;
  }
  engine().settings().setInt(names::key::SoundActive, SoundActive);
}

void DownInterface::total() {
  // The smaller count wins, so ScoreArray 5 with three keys reads three and never indexes past the
  // list.
  const int count = std::min<int>(ScoreArray, static_cast<int>(ArrayDist.size()));
  // The index is a member, so a repeated call adds no key twice; a key not yet stored counts as 0.
  for (; ToolkingArray < count; ++ToolkingArray)
    AssembleDist +=
        engine().settings().getInt(ArrayDist[static_cast<std::size_t>(ToolkingArray)], 0);
  if (Distance) Distance->text = std::to_string(AssembleDist);
  engine().settings().setInt(names::key::AllDistance, AssembleDist);
}
