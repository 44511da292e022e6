/*
 * Follows one run through scene events and per-frame reads. Activation events fill unseen_ with
 * candidates; endFrame() then latches the run controller, samples the glass and reads the timed or
 * the reserve controller. end() freezes the outcome, the share left and the glass counts, while
 * stars are still read afterwards because they can arrive later than the end. report() turns the
 * state into JSON.
 */
#include "app/RunProbe.h"

#include <algorithm>

#include "course/Finish.h"
#include "course/SystemKilling.h"
#include "names/Tags.h"
#include "platform/core/Engine.h"
#include "run/BaseSystem.h"
#include "run/CrashFull.h"
#include "run/TagKind.h"

namespace app {

RunProbe::RunProbe(platform::Engine& engine) : SceneObserver(engine), engine_(engine) {
  engine.forEachActiveObject([this](platform::SceneObject& o) {
    objectActivated(o);
    return true;
  });
}

void RunProbe::objectActivated(platform::SceneObject& object) {
  if (object.getComponent<CrashFull>()) unseen_.push_back(&object);
}

void RunProbe::objectDeactivated(platform::SceneObject& object) {
  std::erase(unseen_, &object);
}

// Tried each frame until the camera carries a controller; after that kind_ stops the search. A
// camera with both controllers counts as a timed run, since BaseSystem is tried first.
void RunProbe::findRun() {
  if (!kind_.empty()) return;
  platform::SceneObject* camera = engine_.find("Main Camera");
  if (!camera) return;
  if (auto* b = camera->getComponent<BaseSystem>()) {
    budget_ = platform::Ref<BaseSystem>(b);
    kind_ = "time";
  } else if (auto* r = camera->getComponent<SystemKilling>()) {
    reserve_ = platform::Ref<SystemKilling>(r);
    finish_ = platform::Ref<Finish>(engine_.findObjectOfType<Finish>());
    startReserve_ = r->ReserveFloat;
    if (finish_) startHits_ = finish_->availableHits;
    kind_ = "reserve";
  }
}

void RunProbe::sampleGlass() {
  // New targets (streamed rooms) are looked for now and then; the known ones every frame.
  if (frames_++ % kDiscoverEvery == 0) discoverGlass();
  // A broken target is destroyed within its frame; a missed one is switched off first.
  for (Target& t : targets_) {
    if (t.broken) continue;
    if (!t.glass) {
      t.broken = t.active;
    } else {
      t.broken = !t.glass->_i;
      t.active = t.glass->object().activeInHierarchy();
    }
  }
}

void RunProbe::discoverGlass() {
  std::erase_if(unseen_, [this](platform::SceneObject* o) {
    // An object going with a destroyed ancestor is no longer in the scene's live tree.
    for (const platform::SceneObject* p = o; p; p = p->parent())
      if (p->destroyPending()) return false;
    // Objects without the tag stay in the list and are looked at again on the next pass.
    if (tagKind(o->tag()) != TagKind::Glass) return false;
    for (CrashFull* c : o->getComponents<CrashFull>()) {
      // A target switched off and on again comes back through unseen_, so known ones are skipped.
      // The live check matters because a new component may reuse a destroyed one's address.
      auto known = std::find_if(targets_.begin(), targets_.end(),
                                [c](const Target& t) { return t.id == c && t.glass; });
      if (known == targets_.end())
        targets_.push_back({platform::Ref<CrashFull>(c), c, !c->_i, o->activeInHierarchy()});
    }
    return true;
  });
}

void RunProbe::end(bool finished) {
  ended_ = true;
  finished_ = finished;
  endedAt_ = engine_.time().time();
  // Zeroing the counter makes this last sample search for new targets too; endFrame() takes no
  // more samples after it.
  frames_ = 0;
  sampleGlass();
}

void RunProbe::watchBudget() {
  if (!budget_) return;
  const BaseSystem& run = *budget_;
  // Each contact raises the cool-down flag once.
  if (run.TimeCollision && !colliding_) ++hits_;
  colliding_ = run.TimeCollision;
  if (!ended_) {
    // 15 left of 60 gives 0.25; a saved_time of 0 leaves the share as it was, 1 at the start.
    if (run.saved_time > 0)
      share_ = static_cast<float>(run._Time) / static_cast<float>(run.saved_time);
    if (run.finished || run.time_up != 0) end(run.finished);
  }
  if (run.finished) stars_ = run.stars;
}

void RunProbe::watchReserve() {
  if (!reserve_) return;
  const SystemKilling& run = *reserve_;
  if (!ended_) {
    if (startReserve_ > 0) share_ = run.ReserveFloat / startReserve_;
    // An allowance of 3 at the start with 1 left means 2 hits.
    if (finish_ && finish_->Process == 0 && startHits_ >= 0)
      hits_ = startHits_ - finish_->availableHits;
    if (run.EndReserve) end(false);
    // Both ends can hold in one frame; this second call then overrides the first, so crossing the
    // line wins over an empty reserve.
    if (finish_ && finish_->Process >= 1) end(true);
  }
  // The hit allowance left becomes the stars once the camera has crossed the line.
  if (finished_ && finish_ && finish_->Process == 2) stars_ = finish_->availableHits;
}

void RunProbe::endFrame() {
  findRun();
  if (kind_.empty()) return;
  if (!ended_) sampleGlass();
  if (kind_ == "time") watchBudget();
  if (kind_ == "reserve") watchReserve();
}

nlohmann::json RunProbe::report() const {
  if (kind_.empty()) return nullptr;
  int broken = 0;
  for (const Target& t : targets_) broken += t.broken ? 1 : 0;
  return {{"kind", kind_},         {"ended", ended_},
          {"finished", finished_}, {"endedAt", endedAt_},
          {"stars", stars_},       {"shareLeft", share_},
          {"glassBroken", broken}, {"glassTotal", static_cast<int>(targets_.size())},
          {"obstacleHits", hits_}};
}

}  // namespace app
