/*
 * Returns the status last set, a local network unless the test chose otherwise, and counts how
 * often it was asked.
 */
#pragma once
// Reachability as a test sets it.

#include "platform/services/Reachability.h"

namespace platform {

class FakeReachability : public Reachability {
 public:
  explicit FakeReachability(NetworkReachability status = NetworkReachability::ViaLocalAreaNetwork)
      : status_(status) {}
  NetworkReachability status() override {
    // Counted here so that queries() shows whether callers cached the status.
    ++queries_;
    return status_;
  }
  void set(NetworkReachability status) { status_ = status; }
  int queries() const { return queries_; }

 private:
  NetworkReachability status_;
  int queries_ = 0;
};

}  // namespace platform
