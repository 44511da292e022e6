/*
 * Asks the page whether it is online and maps the answer to a reachability value.
 */
#include "platform/services/BrowserReachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// (JavaScript: not for clang-format)
// clang-format off
EM_JS(int, shardline_navigator_online, (), {
  if (typeof navigator === 'undefined' || typeof navigator.onLine !== 'boolean') return -1;
  return navigator.onLine ? 1 : 0;
});
// clang-format on
#endif

namespace platform {

NetworkReachability BrowserReachability::status() {
#ifdef __EMSCRIPTEN__
  // Only 1 counts as online; 0 (offline) and -1 (no usable navigator.onLine) both fall through.
  if (shardline_navigator_online() == 1) return NetworkReachability::ViaLocalAreaNetwork;
#endif
  return NetworkReachability::NotReachable;
}

}  // namespace platform
