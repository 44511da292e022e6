#pragma once
// A shard set of a glass target: puts its pieces back together as free bodies when the set is
// placed, and freezes them where they lie 5 s later.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class ResetPyramide : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::Transform>> Shards;

  void ResetPositions();
  platform::Routine Physics_false();
};
