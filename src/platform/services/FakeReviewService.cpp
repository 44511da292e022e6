/*
 * Calls are counted at once; the answers are worked out at the next update from the fields as they
 * stand then.
 */
#include "platform/services/FakeReviewService.h"

namespace platform {

void FakeReviewService::requestReviewFlow(std::function<void(ReviewError, ReviewTicket)> answer) {
  ++requests;
  answers_.post([this, answer = std::move(answer)] {
    ReviewTicket ticket;
    // A failed request uses up no number and leaves the ticket at its default.
    if (requestAnswer == ReviewError::None) ticket.id = nextTicket_++;
    if (answer) answer(requestAnswer, ticket);
  });
}

void FakeReviewService::launchReviewFlow(const ReviewTicket& ticket,
                                         std::function<void(ReviewError, bool)> answer) {
  ++launches;
  if (ticket.valid()) ++launchesWithValidTicket;
  // Taken now because the caller's ticket may be gone at delivery.
  const bool valid = ticket.valid();
  answers_.post([this, valid, answer = std::move(answer)] {
    const ReviewError error = valid ? launchAnswer : ReviewError::InvalidTicket;
    if (answer) answer(error, error == ReviewError::None && launchSucceeds);
  });
}

}  // namespace platform
