#pragma once
// The live components of one kind that a module draws or simulates: added when they are enabled,
// removed when disabled or destroyed. Held by Ref, so a component that goes away without telling
// is skipped instead of dangling.

#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

template <class T>
class ComponentList {
 public:
  void add(T& component) {
    for (const Ref<T>& r : items_) {
      if (r.get() == &component) return;
    }
    items_.emplace_back(component);
  }
  void remove(T& component) {
    std::erase_if(items_, [&](const Ref<T>& r) { return !r || r.get() == &component; });
  }
  // Calls fn(T&) for each live component, in the order they were enabled.
  template <class Fn>
  void forEach(Fn&& fn) {
    bool stale = false;
    for (size_t i = 0; i < items_.size(); ++i) {
      T* t = items_[i].get();
      if (t) {
        fn(*t);
      } else {
        stale = true;
      }
    }
    if (stale) std::erase_if(items_, [](const Ref<T>& r) { return !r; });
  }
  size_t size() const { return items_.size(); }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace platform
