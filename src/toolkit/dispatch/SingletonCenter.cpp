/*
 * Keeps one holder through the static _instance. Instance returns the live holder or makes one,
 * and onCreate settles which stays: the first records itself and survives scene changes, a later
 * one destroys its own object.
 */
#include "toolkit/dispatch/SingletonCenter.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace HomeTools {

namespace {
const platform::Registration<SingletonCenter> registration("SingletonCenter", nullptr);

bool liveIn(const platform::Ref<SingletonCenter>& holder, const platform::Engine& engine) {
  // A holder that belongs to a different engine counts as absent, so the static reference gets
  // replaced.
  return holder && &holder->engine() == &engine;
}
}  // namespace

platform::Ref<SingletonCenter> SingletonCenter::_instance;

SingletonCenter& SingletonCenter::Instance(platform::Engine& engine) {
  if (!liveIn(_instance, engine)) {
    // The holder records itself when it is created (an object made here is live and active).
    SingletonCenter& made = engine.createObject("_instances").addComponent<SingletonCenter>();
    // Fallback for a holder that onCreate has not recorded by now; the return below needs a live
    // reference.
    if (!liveIn(_instance, engine)) _instance = platform::Ref<SingletonCenter>(made);
  }
  return *_instance;
}

void SingletonCenter::onCreate() {
  if (!liveIn(_instance, engine())) {
    _instance = platform::Ref<SingletonCenter>(this);
    object().dontDestroyOnLoad();
  } else if (_instance.get() != this) {
    object().destroy();
  }
}

}  // namespace HomeTools
