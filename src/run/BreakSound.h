#pragma once
// The breaking sound of a box: a clip of `withGravity` when the physics gravity's y component is
// beyond +-1, of `noGravity` when it is within, none at exactly +-1.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"

void playBreakSound(platform::SceneObject& object,
                    const std::vector<std::shared_ptr<const platform::AudioClip>>& withGravity,
                    const std::vector<std::shared_ptr<const platform::AudioClip>>& noGravity);
