#pragma once
// Whether the GL tests must run: without a display they skip, except under xvfb-run (the
// *_xvfb ctest entries set SHARDLINE_REQUIRE_GL), where a missing context is a failure.

#include <cstdlib>

namespace test_support {

inline bool glRequired() {
  return std::getenv("SHARDLINE_REQUIRE_GL") != nullptr;
}

}  // namespace test_support
