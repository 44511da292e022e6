/*
 * Routes global new and delete through malloc and free, tallying calls to new from any thread
 * while a shared flag is set.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  // malloc(0) may return null, which would end in bad_alloc, so a zero size asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace toolkit_test {

void AllocationCounter::start() {
  // Reset before the flag goes up, so no allocation counted in between is lost.
  allocations = 0;
  counting = true;
}

long AllocationCounter::stop() {
  counting = false;
  return allocations.load();
}

}  // namespace toolkit_test
