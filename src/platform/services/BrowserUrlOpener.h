#pragma once
// Opens links in a new browser tab (window.open) — the web build's system opener. The same
// filter as on the desktop refuses what it refuses, with a log line. Outside a browser (node)
// there is no window: the link is logged and reported as not opened.

#include <string>

#include "platform/services/UrlOpener.h"

namespace platform {

class BrowserUrlOpener : public UrlOpener {
 public:
  explicit BrowserUrlOpener(LogFn log);

  bool open(const std::string& url) override;

 private:
  LogFn log_;
};

}  // namespace platform
