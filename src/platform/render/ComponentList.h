#pragma once
// The live components of one kind that a module draws or simulates: added when they are enabled,
// removed when disabled or destroyed. Held by Ref, so a component that goes away without telling
// is skipped instead of dangling. Adding and removing cost O(1) (a scene may hold tens of
// thousands of one kind); removed entries leave holes that forEach closes.

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

template <class T>
class ComponentList {
 public:
  void add(T& component) {
    // Keyed by the life token: the entry's Ref keeps it alive, so no other component can reuse
    // the key while the entry is in the list.
    const LifeToken* key = component.lifeToken().get();
    if (index_.count(key)) return;
    index_.emplace(key, items_.size());
    items_.emplace_back(component);
  }
  void remove(T& component) {
    const auto it = index_.find(component.lifeToken().get());
    if (it == index_.end()) return;
    items_[it->second].reset();
    index_.erase(it);
    ++holes_;
    if (iterating_ == 0 && holes_ > 32 && holes_ * 2 > items_.size()) compact();
  }
  // Calls fn(T&) for each live component, in the order they were enabled.
  template <class Fn>
  void forEach(Fn&& fn) {
    ++iterating_;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (T* t = items_[i].get()) {
        fn(*t);
      } else if (items_[i].token()) {
        // Destroyed without being removed.
        index_.erase(items_[i].token().get());
        items_[i].reset();
        ++holes_;
      }
    }
    --iterating_;
    if (iterating_ == 0 && holes_ > 0) compact();
  }
  size_t size() const { return index_.size(); }

 private:
  void compact() {
    std::erase_if(items_, [](const Ref<T>& r) { return !r.token(); });
    for (std::size_t i = 0; i < items_.size(); ++i) index_[items_[i].token().get()] = i;
    holes_ = 0;
  }

  std::vector<Ref<T>> items_;  // in enabling order; a reset Ref is a hole
  std::unordered_map<const LifeToken*, std::size_t> index_;  // live entries -> position
  std::size_t holes_ = 0;
  int iterating_ = 0;
};

}  // namespace platform
