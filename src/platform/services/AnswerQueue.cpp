/*
 * Holds callbacks until deliver() runs them in posting order; empty ones are dropped.
 */
#include "platform/services/AnswerQueue.h"

namespace platform {

void AnswerQueue::post(std::function<void()> answer) {
  if (answer) queued_.push_back(std::move(answer));
}

void AnswerQueue::deliver() {
  std::vector<std::function<void()>> now;
  // Emptied first, so an answer may call post() without disturbing the loop.
  now.swap(queued_);
  for (const auto& answer : now) answer();
}

}  // namespace platform
