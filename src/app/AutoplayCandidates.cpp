/*
 * Sorts active scene objects into three lists of candidates as they switch on, and takes them out
 * as they switch off.
 */
#include "app/AutoplayCandidates.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "run/Force.h"
#include "run/TagKind.h"

namespace app {

AutoplayCandidates::AutoplayCandidates(platform::Engine& engine) : SceneObserver(engine) {
  engine.forEachActiveObject([this](platform::SceneObject& o) {
    objectActivated(o);
    return true;
  });
}

void AutoplayCandidates::objectActivated(platform::SceneObject& object) {
  const TagKind kind = tagKind(object.tag());
  // The tests are independent: a glass object with a Force joins both lists.
  if (kind == TagKind::Glass) glass_.push_back(&object);
  if (isObstacle(kind)) obstacles_.push_back(&object);
  if (object.getComponent<Force>()) capsules_.push_back(&object);
}

void AutoplayCandidates::objectDeactivated(platform::SceneObject& object) {
  // Searches every list by pointer, since the tag may have changed after sorting.
  for (auto* list : {&glass_, &obstacles_, &capsules_}) std::erase(*list, &object);
}

}  // namespace app
