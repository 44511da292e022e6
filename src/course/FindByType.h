#pragma once
// A collaborator found by type and kept; looked up again while it is missing, since a part of the
// course (the finish line, say) may be switched on only later. Empty when there is none.

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

template <class T>
T* findByType(platform::Ref<T>& ref, const platform::Engine& engine) {
  if (!ref) ref = platform::Ref<T>(engine.findObjectOfType<T>());
  return ref.get();
}
