#pragma once
// Memory for one content load: blocks handed out in order and let go of together when the arena
// goes, so the tens of thousands of ids of a big scene lie side by side and cost nothing to free.
// (The browser build's standard library has no <memory_resource>, hence this small one.)

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class MonotonicArena {
 public:
  MonotonicArena() = default;
  MonotonicArena(const MonotonicArena&) = delete;
  MonotonicArena& operator=(const MonotonicArena&) = delete;

  void* allocate(std::size_t bytes, std::size_t align) {
    std::uintptr_t at = alignUp(next_, align);
    if (blocks_.empty() || at + bytes > end_) {
      const std::size_t size = std::max(kBlockSize, bytes + align);
      blocks_.emplace_back(new std::byte[size]);
      next_ = reinterpret_cast<std::uintptr_t>(blocks_.back().get());
      end_ = next_ + size;
      at = alignUp(next_, align);
    }
    next_ = at + bytes;
    return reinterpret_cast<void*>(at);
  }

  // A copy of the text that lives as long as the arena.
  std::string_view keep(std::string_view text) {
    char* copy = static_cast<char*>(allocate(text.size(), 1));
    if (!text.empty()) std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
  }

 private:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  static std::uintptr_t alignUp(std::uintptr_t p, std::size_t align) {
    return (p + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
  }

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::uintptr_t next_ = 0, end_ = 0;
};

// A standard allocator drawing from an arena; what it hands out goes back with the arena.
template <class T>
struct ArenaAllocator {
  using value_type = T;
  explicit ArenaAllocator(MonotonicArena& a) : arena(&a) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}
  T* allocate(std::size_t n) { return static_cast<T*>(arena->allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T*, std::size_t) {}
  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const {
    return arena == other.arena;
  }
  MonotonicArena* arena;
};

}  // namespace platform
