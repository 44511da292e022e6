#pragma once
// Answers of the local services, delivered later on the main thread (as a store's services
// answer), once per frame: deliver() runs what was posted before it was called, so an answer
// posted while answering waits for the next frame.

#include <functional>
#include <vector>

namespace platform {

class AnswerQueue {
 public:
  void post(std::function<void()> answer);
  void deliver();
  bool empty() const { return queued_.empty(); }

 private:
  std::vector<std::function<void()>> queued_;
};

}  // namespace platform
