#pragma once
// Watches a level's run for the harness report's "run" section (the level validator and the
// balance report read it): how the run ended and when, the stars, the share of the time budget
// or reserve left, glass targets broken out of those seen, and obstacle hits. It only reads the
// scene, so a run with it is the same as a run without. The objects that may hold a glass target
// come from the engine's scene events, not from a walk of the scene.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneObserver.h"

namespace platform {
class Engine;
}

class BaseSystem;
class CrashFull;
class Finish;
class SystemKilling;

namespace app {

class RunProbe : public platform::EngineModule, public platform::SceneObserver {
 public:
  // Takes in the objects already active.
  explicit RunProbe(platform::Engine& engine);

  void endFrame() override;
  void objectActivated(platform::SceneObject& object) override;
  void objectDeactivated(platform::SceneObject& object) override;

  // Null until a run controller has been seen on "Main Camera".
  nlohmann::json report() const;

 private:
  struct Target {
    platform::Ref<CrashFull> glass;
    const CrashFull* id = nullptr;
    bool broken = false;
    bool active = true;  // at the last sample
  };
  void findRun();
  void sampleGlass();
  void discoverGlass();
  static constexpr long kDiscoverEvery = 10;  // frames
  void watchBudget();
  void watchReserve();
  void end(bool finished);

  platform::Engine& engine_;
  std::string kind_;  // "time" or "reserve" once found
  platform::Ref<BaseSystem> budget_;
  platform::Ref<SystemKilling> reserve_;
  platform::Ref<Finish> finish_;
  std::vector<Target> targets_;
  // Active objects with a CrashFull not yet taken as targets (their tag is read when looked at,
  // as it may change while they are active). Told before an object goes, so never dangling.
  std::vector<platform::SceneObject*> unseen_;
  long frames_ = 0;
  bool ended_ = false, finished_ = false;
  double endedAt_ = -1;
  int stars_ = 0, hits_ = 0, startHits_ = -1;
  bool colliding_ = false;
  float startReserve_ = 0, share_ = 1;
};

}  // namespace app
