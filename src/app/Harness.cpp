#include "app/Harness.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/AutoplayPlayer.h"
#include "app/Modules.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Settings.h"

namespace app {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kDefaultHeadlessSeconds = 10.0;
constexpr double kAutoplayMaxSeconds = 600.0;

std::filesystem::path defaultContentDir() {
  // Next to the executable first (an installed game), then the build's content folder.
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path p = std::filesystem::path(base) / "content";
    SDL_free(base);
    if (std::filesystem::exists(p / "scenes")) return p;
  }
  return SHARDLINE_CONTENT_DIR;
}

}  // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {}
Harness::~Harness() = default;

void Harness::setup() {
  // Screenshots are taken in time order, whatever order the command line gave them in.
  std::stable_sort(
      options_.screenshots.begin(), options_.screenshots.end(),
      [](const ScreenshotSpec& a, const ScreenshotSpec& b) { return a.seconds < b.seconds; });
  platform::EngineOptions eo;
  eo.headless = options_.headless;
  eo.seed = options_.seed;
  eo.screenSize = {options_.width, options_.height};
  eo.contentRoot = options_.contentDir.empty() ? defaultContentDir()
                                               : std::filesystem::path(options_.contentDir);
  eo.dataFolder = platform::DataFolder::resolve(options_.dataDir);
  engine_ = std::make_unique<platform::Engine>(eo);
  installModules(*engine_, options_);

  library_ = std::make_unique<platform::ContentLibrary>(eo.contentRoot);
  library_->install(*engine_);
  if (std::filesystem::exists(eo.contentRoot / "scenes" / "scenes.json")) {
    library_->loadSceneList(*engine_);
  }
  std::string first;
  if (!options_.sceneFile.empty()) {
    const std::filesystem::path file(options_.sceneFile);
    first = file.stem().string();
    library_->mapScene(first, file);
  } else if (!options_.scene.empty()) {
    first = options_.scene;
  } else if (!engine_->sceneList().empty()) {
    first = engine_->sceneList().front();
  } else {
    throw platform::ContentError((eo.contentRoot / "scenes" / "scenes.json").string() +
                                 ": no scene list and no --scene given");
  }
  engine_->openScene(first);
  startModules(*engine_, options_);
}

double Harness::frameSeconds() const {
  return kHeadlessFrame;
}

bool Harness::finished() const {
  if (engine_->quitRequested()) return true;
  if (options_.frames) return engine_->time().frameCount() >= *options_.frames;
  if (options_.autoplay && !options_.seconds) {
    // An unattended level runs to its end (with a cap, should a scene have no run to end).
    const auto* player = engine_->module<AutoplayPlayer>();
    if (player && player->runOver()) return true;
    return engine_->time().time() >= kAutoplayMaxSeconds;
  }
  const double limit =
      options_.seconds ? *options_.seconds : (options_.headless ? kDefaultHeadlessSeconds : 1e300);
  return engine_->time().time() + 1e-9 >= limit;
}

void Harness::step() {
  while (nextScreenshot_ < options_.screenshots.size() &&
         engine_->time().time() + 1e-9 >= options_.screenshots[nextScreenshot_].seconds) {
    requestScreenshot(*engine_, options_.screenshots[nextScreenshot_].file);
    ++nextScreenshot_;
  }
  if (options_.headless) {
    engine_->frame(kHeadlessFrame);
  } else {
    engine_->frame(realFrameSeconds(*engine_, lastFrame_));
  }
}

nlohmann::json Harness::report() const {
  using nlohmann::json;
  json r;
  const platform::Engine& e = *engine_;
  r["frames"] = e.time().frameCount();
  r["steps"] = e.time().stepCount();
  r["gameTime"] = e.time().time();
  r["scenes"] = e.sceneHistory();
  json log = json::array();
  for (const auto& l : engine_->log().lines()) {
    log.push_back(
        {{"level", platform::Log::levelName(l.level)}, {"text", l.text}, {"frame", l.frame}});
  }
  r["log"] = log;
  r["settings"] = engine_->settings().toJson();
  json watched = json::object();
  for (const auto& w : options_.watches) {
    json value = nullptr;
    platform::SceneObject* obj = engine_->find(w.object);
    if (!obj) {
      engine_->forEachObject([&](platform::SceneObject& o) {
        if (!obj && o.name() == w.object) obj = &o;
      });
    }
    const platform::TypeInfo* info = platform::ComponentRegistry::instance().find(w.component);
    if (obj && info) {
      for (const auto& c : obj->components()) {
        if (std::type_index(typeid(*c)) != info->type) continue;
        if (const platform::FieldInfo* f = info->field(w.field); f && f->write)
          value = f->write(*c);
        break;
      }
    }
    watched[w.text()] = value;
  }
  r["watched"] = watched;
  const auto& t = e.timings();
  r["timings"] = {{"frameMsAverage", t.frames ? t.totalFrameMs / t.frames : 0.0},
                  {"frameMsMax", t.maxFrameMs},
                  {"stepMsAverage", t.steps ? t.totalStepMs / t.steps : 0.0},
                  {"stepMsMax", t.maxStepMs}};
  return r;
}

int Harness::run() {
  try {
    setup();
    while (!finished()) step();
  } catch (const platform::ContentError& e) {
    std::fprintf(stderr, "shardline: bad content: %s\n", e.what());
    return 3;
  } catch (const platform::ScriptedInputError& e) {
    std::fprintf(stderr, "shardline: bad --input file: %s\n", e.what());
    return 2;
  }
  engine_->postLifeEvent(platform::LifeEvent::Quit);
  if (!options_.report.empty()) {
    const std::string text = report().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (options_.report == "-") {
      std::cout << text << "\n";
    } else {
      std::ofstream out(options_.report);
      out << text << "\n";
      out.close();
      if (!out) {
        std::fprintf(stderr, "shardline: cannot write the report to '%s'\n",
                     options_.report.c_str());
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace app
