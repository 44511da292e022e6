#pragma once
// Counts the program's heap allocations made through operator new (the executable replaces the
// global allocation functions with counting ones), so the report can say how many a frame makes.

#include <cstdint>

namespace app {

// Allocations through operator new since the program started, on every thread.
std::uint64_t allocationCount();

}  // namespace app
