#pragma once
// Counts the program's heap allocations made through operator new: the `shardline` executable
// replaces the global allocation functions with counting ones (AllocationCounter.cpp is linked
// into it alone) and hands allocationCount to the harness, so the report can say how many
// allocations a frame makes.

#include <cstdint>

namespace app {

// Allocations through operator new since the program started, on every thread.
std::uint64_t allocationCount();

}  // namespace app
