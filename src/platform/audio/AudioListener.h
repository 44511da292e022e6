#pragma once
// The listener: one per scene, usually on the main camera. Its volume and pause are global (they
// act on every sound of the engine), so they are reached through the engine.

#include "platform/core/Component.h"

namespace platform {

class Engine;

class AudioListener : public Component {
 public:
  // Master volume, kept as set; the device hears it clamped to 0..1.
  static void setVolume(Engine& engine, float volume);
  static float volume(const Engine& engine);
  // While paused nothing sounds and nothing advances; sources keep their own states.
  static void setPause(Engine& engine, bool paused);
  static bool pause(const Engine& engine);
};

}  // namespace platform
