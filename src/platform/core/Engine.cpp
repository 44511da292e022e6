// The engine's construction and teardown. Its other work is in a file per concern:
// EngineObjects.cpp, EngineLifecycle.cpp, EngineCameras.cpp, EngineLoop.cpp, and the scenes in
// SceneManager.cpp (EngineScenes.cpp forwards the engine's scene calls to it).

#include "platform/core/Engine.h"

#include "platform/storage/Settings.h"

namespace platform {

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      scheduler_(time_.timeRef(), time_.framesBegunRef(), log_),
      screenSize_(options_.screenSize) {
  log_.setEcho(options_.echoLog);
  std::filesystem::path file;
  if (!options_.dataFolder.empty()) file = options_.dataFolder / "settings.db";
  settings_ =
      std::make_unique<Settings>(file, [this](const std::string& line) { log_.warning(line); });
}

Engine::~Engine() {
  // Objects go first (their components may talk to modules), then the modules.
  sceneManager_.teardownAll();
  // Modules go in the reverse order of their adding: later ones may use earlier ones.
  while (!modules_.empty()) modules_.pop_back();
  if (settings_) settings_->commit();
}

}  // namespace platform
