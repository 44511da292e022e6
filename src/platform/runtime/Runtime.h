#pragma once
// The engine put together for a program: the engine with its standard modules in the frame
// order, and the content library as its scene and template source (with the scene list when the
// content has one). The program chooses the options and the first scene, then runs frames: from
// a loop of its own (runPacedFrame for windowed play, runFrame with a manual clock) or from a
// host's frame callback (a browser's animation frame calls runFrame).

#include <filesystem>
#include <memory>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/StandardModules.h"

namespace platform {

struct RuntimeOptions {
  EngineOptions engine;  // data folder, content root, seed, headless, window size
  ModuleOptions modules;
};

class Runtime {
 public:
  // Throws ContentError for a bad scene list.
  explicit Runtime(RuntimeOptions options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Engine& engine() { return *engine_; }
  const Engine& engine() const { return *engine_; }
  ContentLibrary& content() { return content_; }

  // Opens a scene by name now, replacing every loaded one (throws ContentError).
  void openScene(const std::string& name);
  // Opens a scene file that is not in the content, by the file's stem as its name.
  void openSceneFile(const std::filesystem::path& file);

  // One whole frame, `realSeconds` after the previous one.
  void runFrame(double realSeconds);
  // One frame of windowed play: paced to the target frame rate, by the real time passed.
  void runPacedFrame();

 private:
  ContentLibrary content_;  // outlives the engine, whose scene source it is
  std::unique_ptr<Engine> engine_;
  FramePacer pacer_;
};

}  // namespace platform
