#pragma once
// Opens links in the system's browser or mail program. Implementations refuse what UrlFilter
// refuses, with a log line.

#include <functional>
#include <string>

namespace platform {

class UrlOpener {
 public:
  using LogFn = std::function<void(const std::string&)>;

  virtual ~UrlOpener() = default;
  // True when the link was handed to the opener (not whether a browser showed it).
  virtual bool open(const std::string& url) = 0;
  // Once per frame (reaps finished opener processes).
  virtual void update() {}
};

}  // namespace platform
