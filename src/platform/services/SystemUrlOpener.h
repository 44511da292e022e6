#pragma once
// Opens links with the desktop's opener (xdg-open), started directly — no shell, the URL a single
// argument — and never waited for: finished openers are reaped once per frame.

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace platform {

class SystemUrlOpener : public UrlOpener {
 public:
  explicit SystemUrlOpener(LogFn log, std::string command = "xdg-open");
  ~SystemUrlOpener() override;

  bool open(const std::string& url) override;
  void update() override;

  // Opener processes not reaped yet.
  std::size_t running() const { return children_.size(); }

 private:
  LogFn log_;
  std::string command_;
  std::vector<pid_t> children_;
};

}  // namespace platform
