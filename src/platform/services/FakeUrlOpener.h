#pragma once
// A URL opener that opens nothing: it applies the same filter and records what it was asked to
// open. Used by tests, and by headless runs so they never start a browser.

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace platform {

class FakeUrlOpener : public UrlOpener {
 public:
  explicit FakeUrlOpener(LogFn log = {}) : log_(std::move(log)) {}

  bool open(const std::string& url) override;

  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::string>& refused() const { return refused_; }

 private:
  LogFn log_;
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
};

}  // namespace platform
