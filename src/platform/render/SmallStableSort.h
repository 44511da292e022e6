#pragma once
// A stable sort for the short lists drawn every frame (lights, transparent batches, canvases):
// insertion sort in place, because std::stable_sort allocates a buffer on every call.

#include <iterator>
#include <utility>

namespace platform {

template <class It, class Less>
void smallStableSort(It first, It last, Less less) {
  if (first == last) return;
  for (It i = std::next(first); i != last; ++i) {
    auto value = std::move(*i);
    It j = i;
    // Moves up only past elements that are strictly greater, so equal ones keep their order.
    while (j != first && less(value, *std::prev(j))) {
      *j = std::move(*std::prev(j));
      --j;
    }
    *j = std::move(value);
  }
}

}  // namespace platform
