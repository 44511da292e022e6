/*
 * Hands out raw memory: a freed slot first, then the next unused one in the newest chunk, then a
 * new chunk. Callers construct and destroy the objects themselves and release each slot once, to
 * the pool it came from.
 */
#include "platform/physics/SlotPool.h"

#include <new>

namespace platform {

// Rounding up keeps every slot aligned: 100 bytes at alignment 16 take 112. usedInLast_ starts
// full, so the first allocate() makes a chunk.
SlotPool::SlotPool(std::size_t slotSize, std::size_t alignment, std::size_t slotsPerChunk)
    : slotSize_((slotSize + alignment - 1) / alignment * alignment),
      alignment_(alignment),
      perChunk_(slotsPerChunk > 0 ? slotsPerChunk : 1),
      usedInLast_(perChunk_) {}

void SlotPool::FreeChunk::operator()(std::byte* p) const {
  ::operator delete[](p, std::align_val_t(alignment));
}

void* SlotPool::allocate() {
  if (!free_.empty()) {
    void* slot = free_.back();
    free_.pop_back();
    return slot;
  }
  if (usedInLast_ == perChunk_) {
    auto* memory = static_cast<std::byte*>(
        ::operator new[](slotSize_* perChunk_, std::align_val_t(alignment_)));
    chunks_.emplace_back(memory, FreeChunk{alignment_});
    usedInLast_ = 0;
  }
  return chunks_.back().get() + slotSize_ * usedInLast_++;
}

void SlotPool::release(void* slot) {
  if (slot) free_.push_back(slot);
}

}  // namespace platform
