/*
 * Builds a runtime from the parsed options, opens one scene and lets the platform's main loop
 * drive it through callbacks. Before each frame the loop asks finished(), and step() then runs the
 * frame between two sets of measurements, which report() later turns into figures. After the last
 * frame finish() writes the recording and the report. setup() has to come first, because the other
 * steps reach the engine through the runtime it creates. Content and input-file errors become exit
 * codes in guarded().
 */
#include "app/Harness.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/AutoplayPlayer.h"
#include "app/RunProbe.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Settings.h"
#include "run/SceneLookup.h"

namespace app {

namespace {

constexpr double kDefaultHeadlessSeconds = 10.0;
constexpr double kAutoplayMaxSeconds = 600.0;

std::filesystem::path defaultContentDir() {
  // Next to the executable first (an installed game), then the build's content folder.
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path p = std::filesystem::path(base) / "content";
    // SDL leaves the string to the caller to free; p already holds its own copy of the text.
    SDL_free(base);
    // A content folder without scenes in it does not count, and the build's folder is used
    // instead.
    if (std::filesystem::exists(p / "scenes")) return p;
  }
  return SHARDLINE_CONTENT_DIR;
}

}  // namespace

Harness::Harness(HarnessOptions options)
    : options_(std::move(options)), created_(std::chrono::steady_clock::now()) {}
// Defined here, where Runtime is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
Harness::~Harness() = default;

// Usable only after setup(); until then runtime_ is null.
platform::Engine& Harness::engine() {
  return runtime_->engine();
}

const platform::Engine& Harness::engine() const {
  return runtime_->engine();
}

void Harness::setup() {
  // Screenshots are taken in time order, whatever order the command line gave them in.
  std::stable_sort(
      options_.screenshots.begin(), options_.screenshots.end(),
      [](const ScreenshotSpec& a, const ScreenshotSpec& b) { return a.seconds < b.seconds; });
  platform::RuntimeOptions ro;
  ro.engine.headless = options_.headless;
  ro.engine.seed = options_.seed;
  ro.engine.screenSize = {options_.width, options_.height};
  ro.engine.contentRoot = options_.contentDir.empty() ? defaultContentDir()
                                                      : std::filesystem::path(options_.contentDir);
  ro.engine.dataFolder = platform::DataFolder::resolve(options_.dataDir);
  // Nobody taps the house ad's close control in an unattended run: it closes by itself.
  if (options_.autoplay || options_.headless) ro.modules.houseAdsCloseAfterSeconds = 3.0f;
  ro.modules.quality = options_.quality;
  runtime_ = std::make_unique<platform::Runtime>(std::move(ro));
  // Installed before any scene, so no component adds it while the engine runs its modules.
  SceneLookup::of(engine());

  // A scene file wins over a scene name, and the first entry of the scene list is the fallback.
  // With none of them the ContentError ends run() with exit code 3.
  if (!options_.sceneFile.empty()) {
    runtime_->openSceneFile(options_.sceneFile);
  } else if (!options_.scene.empty()) {
    runtime_->openScene(options_.scene);
  } else if (!engine().sceneList().empty()) {
    runtime_->openScene(engine().sceneList().front());
  } else {
    throw platform::ContentError((runtime_->content().root() / "scenes" / "scenes.json").string() +
                                 ": no scene list and no --scene given");
  }
  startPlayers();
}

void Harness::startPlayers() {
  if (!options_.inputFile.empty()) {
    // A bad input file is a bad argument: the harness reports it and exits 2.
    engine().module<platform::Input>()->play(platform::ScriptedInput::load(options_.inputFile));
  }
  // Read-only: the report's "run" section for the level validator.
  engine().addModule<RunProbe>();
  if (options_.autoplay)
    engine().addModule<AutoplayPlayer>().setSkill(options_.autoplaySkill, options_.seed);
}

bool Harness::finished() const {
  const platform::Engine& e = engine();
  if (e.quitRequested()) return true;
  // A frame count outranks the autoplay and time limits below; only a quit request comes before
  // it. The test runs before the next frame, so a count of 0 ends the run without any frame.
  if (options_.frames) return e.time().frameCount() >= *options_.frames;
  if (options_.autoplay && !options_.seconds) {
    // An unattended level runs to its end (with a cap, should a scene have no run to end).
    const auto* player = e.module<AutoplayPlayer>();
    if (player && player->runOver()) return true;
    return e.time().unscaledTime() >= kAutoplayMaxSeconds;
  }
  // With no limit given, a headless run stops after 10 s, which is 600 frames at the default rate,
  // while a windowed one gets a limit it cannot reach and ends by quitting. The 1e-9 in the test
  // absorbs rounding: sixty additions of 1/60 may land just under 1, and the run would then take
  // one frame too many.
  const double limit =
      options_.seconds ? *options_.seconds : (options_.headless ? kDefaultHeadlessSeconds : 1e300);
  // Running time, not game time: a paused level (time scale 0) still ends the run.
  return e.time().unscaledTime() + 1e-9 >= limit;
}

void Harness::takeDueScreenshots() {
  platform::Engine& e = engine();
  // A loop, since several screenshots can fall due in the same frame. It looks only at the next
  // entry, which works because setup() sorted them by time; the index moves on even when there is
  // no renderer, so each one is handled once.
  while (nextScreenshot_ < options_.screenshots.size() &&
         e.time().unscaledTime() + 1e-9 >= options_.screenshots[nextScreenshot_].seconds) {
    const std::string& file = options_.screenshots[nextScreenshot_].file;
    if (auto* r = e.module<platform::Renderer>()) {
      r->requestScreenshot(file);
    } else {
      e.log().warning("No renderer: screenshot '" + file + "' skipped");
    }
    ++nextScreenshot_;
  }
}

void Harness::step() {
  // Requested before the frame runs and outside the measured span, so the request adds nothing to
  // the frame's CPU time or allocations.
  takeDueScreenshots();
  const std::uint64_t allocations = allocationCount_ ? allocationCount_() : 0;
  // The running time this frame reads its input at (the frame adds its own length after that).
  const double sampledAt = engine().time().unscaledTime();
  // CPU time rather than wall time: whatever a paced frame spends asleep waiting for its turn is
  // not counted.
  const double cpu = threadCpuMs();
  // The game advances by a fixed length here, whatever the real clock says: 1/60 s at the default
  // rate, 0.2 s at the lowest one.
  if (options_.headless || options_.fixedStep) {
    runtime_->runFrame(1.0 / options_.frameRate);
  } else {
    runtime_->runPacedFrame();
  }
  const double cpuMs = threadCpuMs() - cpu;
  // The counter is a running total, so the frame's share is the difference of two readings.
  const std::uint64_t made = allocationCount_ ? allocationCount_() - allocations : 0;
  const auto* renderer = engine().module<platform::Renderer>();
  samples_.add(cpuMs, renderer ? renderer->lastFrameStats().drawCalls : 0, made);
  // After the frame's figures, so recording counts in none of them.
  if (!options_.recordInput.empty()) {
    if (const auto* input = engine().module<platform::Input>())
      recorder_.sample(sampledAt, input->touches());
  }
  // 0.0 doubles as "not taken yet", so only the first step sets it. The span includes setup(), as
  // created_ dates from the constructor.
  if (firstFrameDoneMs_ == 0.0) {
    firstFrameDoneMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created_)
            .count();
  }
}

nlohmann::json Harness::report() const {
  using nlohmann::json;
  json r;
  const platform::Engine& e = engine();
  r["frames"] = e.time().frameCount();
  r["steps"] = e.time().stepCount();
  r["gameTime"] = e.time().time();
  r["scenes"] = e.sceneHistory();
  json log = json::array();
  for (const auto& l : e.log().lines()) {
    log.push_back(
        {{"level", platform::Log::levelName(l.level)}, {"text", l.text}, {"frame", l.frame}});
  }
  r["log"] = log;
  r["settings"] = e.settings().toJson();
  json watched = json::object();
  for (const auto& w : options_.watches) {
    // Stays null in the report when the object, the component or the field is not found, so a
    // mistyped watch shows up as null instead of failing the run.
    json value = nullptr;
    platform::SceneObject* obj = e.find(w.object);
    if (!obj) {
      // The engine's own lookup comes first, then a match by plain name. The walk cannot be
      // stopped, so the !obj test keeps the first match when several objects share a name.
      e.forEachObject([&](platform::SceneObject& o) {
        if (!obj && o.name() == w.object) obj = &o;
      });
    }
    const platform::TypeInfo* info = platform::ComponentRegistry::instance().find(w.component);
    if (obj && info) {
      for (const auto& c : obj->components()) {
        const platform::Component& component = *c;
        // Compares the exact dynamic type: a component of a class derived from the watched one
        // does not match.
        if (std::type_index(typeid(component)) != info->type) continue;
        // write turns the field's present value into JSON; nothing in the component is set here.
        if (const platform::FieldInfo* f = info->field(w.field); f && f->write)
          value = f->write(*c);
        // Only the first component of that type is looked at, whether or not it has the field.
        break;
      }
    }
    watched[w.text()] = value;
  }
  r["watched"] = watched;
  if (const auto* probe = e.module<RunProbe>(); probe && !probe->report().is_null())
    r["run"] = probe->report();
  const auto& t = e.timings();
  // The averages are guarded against a report made before any frame or physics step, which would
  // divide by zero.
  r["timings"] = {{"frameMsAverage", t.frames ? t.totalFrameMs / t.frames : 0.0},
                  {"frameMsMax", t.maxFrameMs},
                  {"stepMsAverage", t.steps ? t.totalStepMs / t.steps : 0.0},
                  {"stepMsMax", t.maxStepMs},
                  {"firstFrameDoneMs", firstFrameDoneMs_}};
  // Merges the per-frame figures into the same object, so a key used in both places would take the
  // value from samples_.
  r["timings"].update(samples_.toJson());
  return r;
}

template <class Work>
bool Harness::guarded(const Work& work) {
  // Only these two exception types are handled; any other passes through to the caller. The result
  // is true when the work ran through without throwing.
  try {
    work();
    return true;
  } catch (const platform::ContentError& e) {
    std::fprintf(stderr, "shardline: bad content: %s\n", e.what());
    exitCode_ = 3;
  } catch (const platform::ScriptedInputError& e) {
    std::fprintf(stderr, "shardline: bad --input file: %s\n", e.what());
    exitCode_ = 2;
  }
  return false;
}

int Harness::run() {
  exitCode_ = 0;
  if (!guarded([this] { setup(); })) return exitCode_;
  // The loop's callbacks hold only `this`: in a browser they outlive this call's frame.
  return platform::MainLoop::run(
      *runtime_,
      [this] {
        // Stays false if finished() throws. The loop is told to go on only when nothing was thrown
        // and the run was not over, so an error and a normal end both stop it; the last callback
        // tells them apart by exitCode_ and skips finish() after an error.
        bool more = false;
        return guarded([this, &more] {
                 more = !finished();
                 if (more) step();
               }) &&
               more;
      },
      [this] { return exitCode_ != 0 ? exitCode_ : finish(); }, !options_.headless);
}

int Harness::finish() {
  engine().postLifeEvent(platform::LifeEvent::Quit);
  // A recording that cannot be written returns 1 at once, and the report is then not written
  // either.
  if (!options_.recordInput.empty() && !recorder_.save(options_.recordInput)) {
    std::fprintf(stderr, "shardline: cannot write the recorded input to '%s'\n",
                 options_.recordInput.c_str());
    return 1;
  }
  if (!options_.report.empty()) {
    // The replace handler puts U+FFFD in place of invalid UTF-8, which can come in through log
    // text or names; the default handler would throw and lose the whole report.
    const std::string text = report().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (options_.report == "-") {
      std::cout << text << "\n";
    } else {
      std::ofstream out(options_.report);
      out << text << "\n";
      // Closed before the check, because buffered text may fail to reach the disk only when it is
      // flushed. The same test catches a file that could not be opened.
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
