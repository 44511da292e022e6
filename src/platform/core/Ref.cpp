/*
 * Reports the type of an empty reference on stderr and aborts, so Ref's checked access never
 * returns without a target.
 */
#include "platform/core/Ref.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void fatalEmptyReference(const char* typeName) {
  std::fprintf(stderr,
               "fatal: use of an empty reference to %s (its target was destroyed or never set)\n",
               typeName);
  std::abort();
}

}  // namespace platform
