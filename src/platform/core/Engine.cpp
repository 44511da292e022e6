// The engine's construction and teardown. Its other work is in a file per concern:
// EngineObjects.cpp, EngineLifecycle.cpp, EngineCameras.cpp, EngineScenes.cpp, EngineLoop.cpp.

#include "platform/core/Engine.h"

#include "platform/core/Scene.h"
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
  for (auto& s : scenes_) {
    for (auto& root : s->roots_) teardown(*root);
  }
  scenes_.clear();
  // Modules go in the reverse order of their adding: later ones may use earlier ones.
  while (!modules_.empty()) modules_.pop_back();
  if (settings_) settings_->commit();
}

}  // namespace platform
