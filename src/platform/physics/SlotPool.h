#pragma once
// Equal-sized, aligned slots carved from chunks that stay until the pool goes. Objects of one
// kind that every step walks one after another (Bullet's rigid bodies) then lie side by side in
// the order they were made, instead of wherever the heap had room between the scene's other
// objects, so the walk streams through memory. Freed slots are reused (last freed first).

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class SlotPool {
 public:
  SlotPool(std::size_t slotSize, std::size_t alignment, std::size_t slotsPerChunk = 128);
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;

  void* allocate();
  void release(void* slot);

  std::size_t slotSize() const { return slotSize_; }
  std::size_t chunkCount() const { return chunks_.size(); }

 private:
  struct FreeChunk {
    std::size_t alignment;
    void operator()(std::byte* p) const;
  };

  std::size_t slotSize_;
  std::size_t alignment_;
  std::size_t perChunk_;
  std::vector<std::unique_ptr<std::byte[], FreeChunk>> chunks_;
  std::size_t usedInLast_ = 0;  // slots handed out from the newest chunk
  std::vector<void*> free_;
};

}  // namespace platform
