/*
 * Builds the engine with its modules and content, then forwards scene and frame calls to it.
 */
#include "platform/runtime/Runtime.h"

namespace platform {

// content_ is declared first and so copies its root before options.engine is moved away.
Runtime::Runtime(RuntimeOptions options)
    : content_(options.engine.contentRoot),
      engine_(std::make_unique<Engine>(std::move(options.engine))) {
  installStandardModules(*engine_, options.modules);
  content_.install(*engine_);
  if (std::filesystem::exists(content_.root() / "scenes" / "scenes.json")) {
    content_.loadSceneList(*engine_);
  }
}

Runtime::~Runtime() = default;

void Runtime::openScene(const std::string& name) {
  engine_->openScene(name);
}

void Runtime::openSceneFile(const std::filesystem::path& file) {
  // For example, "drafts/cave.json" is mapped and opened as "cave".
  const std::string name = file.stem().string();
  content_.mapScene(name, file);
  engine_->openScene(name);
}

void Runtime::runFrame(double realSeconds) {
  engine_->frame(realSeconds);
}

void Runtime::runPacedFrame() {
  engine_->frame(pacer_.next(engine_->time().targetFrameRate()));
}

}  // namespace platform
