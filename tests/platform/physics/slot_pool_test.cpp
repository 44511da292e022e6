// The pool Bullet's rigid bodies live in: aligned, distinct slots side by side, new chunks as it
// fills, freed slots used again.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/physics/SlotPool.h"

namespace platform {
namespace {

TEST(SlotPool, SlotsAreAlignedDistinctAndReused) {
  SlotPool pool(100, 16, 4);
  EXPECT_EQ(pool.slotSize(), 112u);  // rounded up to the alignment
  std::vector<void*> slots;
  for (int i = 0; i < 10; ++i) slots.push_back(pool.allocate());
  EXPECT_EQ(pool.chunkCount(), 3u);
  EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).size(), slots.size());
  for (void* s : slots) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(s) % 16, 0u);
  // Within a chunk, one after another.
  EXPECT_EQ(static_cast<char*>(slots[1]) - static_cast<char*>(slots[0]), 112);
  pool.release(slots[3]);
  pool.release(slots[7]);
  EXPECT_EQ(pool.allocate(), slots[7]);
  EXPECT_EQ(pool.allocate(), slots[3]);
  EXPECT_EQ(pool.chunkCount(), 3u);
}

}  // namespace
}  // namespace platform
