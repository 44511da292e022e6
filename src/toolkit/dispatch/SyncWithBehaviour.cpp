/*
 * Finds or makes the dispatcher for the scene that receives new objects, and runs its observers
 * each frame. Instance keeps the dispatcher last chosen in instance and earlier ones in others, so
 * going back to a scene finds its dispatcher and registrations again. Keyed registrations go to
 * the anchor under that key, or to the dispatcher itself when the key is unknown.
 */
#include "toolkit/dispatch/SyncWithBehaviour.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace HTools {

namespace {
const platform::Registration<SyncWithBehaviour> registration("SyncWithBehaviour", nullptr);
}

platform::Ref<SyncWithBehaviour> SyncWithBehaviour::instance;
std::vector<platform::Ref<SyncWithBehaviour>> SyncWithBehaviour::others;

SyncWithBehaviour& SyncWithBehaviour::Instance(platform::Engine& engine) {
  const platform::Scene* scene = engine.sceneForNewObjects();
  // A dispatcher whose object is about to be destroyed is passed over, as registrations on it
  // would be lost. When there is no scene for new objects, the scene test is dropped.
  auto usable = [&](const SyncWithBehaviour* d) {
    return d && &d->engine() == &engine && !d->object().destroyPending() &&
           (!scene || d->object().scene() == scene);
  };
  if (usable(instance.get())) return *instance.get();
  std::erase_if(others, [](const platform::Ref<SyncWithBehaviour>& d) { return !d; });
  SyncWithBehaviour* live = nullptr;
  for (const auto& d : others) {
    if (usable(d.get())) live = d.get();
  }
  if (!live) {
    platform::SceneObject& holder = engine.createObject("Sync With Behaviour");
    live = &holder.addComponent<SyncWithBehaviour>();
  }
  // The previous dispatcher is set aside before instance is overwritten, and the chosen one is
  // then taken out of others, so none is held in both places.
  if (instance) others.push_back(instance);
  std::erase_if(others, [&](const platform::Ref<SyncWithBehaviour>& d) { return d.get() == live; });
  instance = platform::Ref<SyncWithBehaviour>(live);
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
  // The first anchor under a key keeps it; a later call with that key adds no component.
  if (syncAnchors.contains(anchorKey)) return;
  syncAnchors.emplace(anchorKey, syncObject.addComponent<SyncWithBehaviourAnchor>());
}

void SyncWithBehaviour::onUpdate() {
  observers.runPass(engine().log(), lifeToken());
}

}  // namespace HTools
