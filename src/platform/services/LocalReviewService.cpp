/*
 * Both calls only queue a fixed failure, which reaches the caller when update() delivers the
 * queue; an empty callback is queued as well and skipped there.
 */
#include "platform/services/LocalReviewService.h"

namespace platform {

void LocalReviewService::requestReviewFlow(std::function<void(ReviewError, ReviewTicket)> answer) {
  answers_.post([answer = std::move(answer)] {
    if (answer) answer(ReviewError::StoreNotFound, ReviewTicket{});
  });
}

void LocalReviewService::launchReviewFlow(const ReviewTicket&,
                                          std::function<void(ReviewError, bool)> answer) {
  answers_.post([answer = std::move(answer)] {
    if (answer) answer(ReviewError::InvalidTicket, false);
  });
}

}  // namespace platform
