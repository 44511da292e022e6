#pragma once
// Counts the allocations of this test executable (its global operator new is replaced in
// AllocationCounter.cpp) between start() and stop().

namespace toolkit_test {

class AllocationCounter {
 public:
  static void start();
  // The number of allocations since start().
  static long stop();
};

}  // namespace toolkit_test
