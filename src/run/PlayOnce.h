#pragma once
// Plays a clip once on a source, skipping a missing source or clip (optional scene data).

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

inline void playOnce(platform::AudioSource* source,
                     const std::shared_ptr<const platform::AudioClip>& clip) {
  if (source && clip && source->isActiveAndEnabled()) source->playOneShot(clip);
}

inline platform::AudioSource* audioSourceOf(const platform::SceneObject* object) {
  return object ? object->getComponent<platform::AudioSource>() : nullptr;
}
