/*
 * Resets the time scale and the listener before it checks the scene name, so a refused empty name
 * still leaves time running and sound unpaused.
 */
#include "course/SceneExit.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void leaveSceneFor(platform::Engine& engine, const std::string& scene, const std::string& who) {
  engine.time().setTimeScale(1);
  platform::AudioListener::setVolume(engine, 1);
  platform::AudioListener::setPause(engine, false);
  if (scene.empty()) {
    engine.log().warning(who + ": no scene to load");
    return;
  }
  engine.loadScene(scene);
}
