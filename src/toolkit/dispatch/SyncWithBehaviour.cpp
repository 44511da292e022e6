#include "toolkit/dispatch/SyncWithBehaviour.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace HTools {

namespace {
const platform::Registration<SyncWithBehaviour> registration("SyncWithBehaviour", nullptr);
}

platform::Ref<SyncWithBehaviour> SyncWithBehaviour::instance;

SyncWithBehaviour& SyncWithBehaviour::Instance(platform::Engine& engine) {
  SyncWithBehaviour* live = instance.get();
  if (!live || &live->engine() != &engine || live->object().destroyPending()) {
    platform::SceneObject& holder = engine.createObject("Sync With Behaviour");
    live = &holder.addComponent<SyncWithBehaviour>();
    instance = platform::Ref<SyncWithBehaviour>(live);
  }
  return *live;
}

void SyncWithBehaviour::addKeyed(IBehaviorSync* behavior, int key) {
  auto it = syncAnchors.find(key);
  if (it == syncAnchors.end()) {
    engine().log().info("<color=red>No Sync Anchor</color>");
    AddObserver(behavior);
    return;
  }
  if (SyncWithBehaviourAnchor* anchor = it->second.get()) {
    anchor->AddObserver(behavior);
  } else if (behavior) {
    // The anchor went with its object; the key stays taken. The registration would never run, so
    // the observer gets its Start and nothing else.
    behavior->Start();
  }
}

void SyncWithBehaviour::RemoveObserver(IBehaviorSync* behavior) {
  observers.remove(behavior);
}

void SyncWithBehaviour::AddAnchor(platform::SceneObject& syncObject, int anchorKey) {
  if (syncAnchors.contains(anchorKey)) return;
  syncAnchors.emplace(anchorKey, syncObject.addComponent<SyncWithBehaviourAnchor>());
}

void SyncWithBehaviour::onUpdate() {
  observers.runPass(engine().log(), lifeToken());
}

}  // namespace HTools
