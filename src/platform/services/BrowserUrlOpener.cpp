#include "platform/services/BrowserUrlOpener.h"

#include "platform/services/UrlFilter.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The URL goes to the page as a string argument, never as code; "noopener" keeps the opened
// page from reaching back into the game's window.
// (JavaScript: not for clang-format)
// clang-format off
EM_JS(int, shardline_window_open, (const char* url), {
  if (typeof window === 'undefined' || !window.open) return 0;
  window.open(UTF8ToString(url), '_blank', 'noopener');
  // With noopener the call returns null even when the tab opened.
  return 1;
});
// clang-format on
#endif

namespace platform {

BrowserUrlOpener::BrowserUrlOpener(LogFn log) : log_(std::move(log)) {}

bool BrowserUrlOpener::open(const std::string& url) {
  const std::string why = UrlFilter::refusal(url);
  if (!why.empty()) {
    if (log_) log_("UrlOpener: refused '" + UrlFilter::printable(url) + "': " + why);
    return false;
  }
#ifdef __EMSCRIPTEN__
  if (shardline_window_open(url.c_str())) return true;
#endif
  if (log_) log_("UrlOpener: no browser window to open '" + UrlFilter::printable(url) + "'");
  return false;
}

}  // namespace platform
