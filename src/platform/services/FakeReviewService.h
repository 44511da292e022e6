#pragma once
// A review service for tests: answers at the next update with the errors the test chose (by
// default a successful flow), and counts the calls.

#include "platform/services/AnswerQueue.h"
#include "platform/services/ReviewService.h"

namespace platform {

class FakeReviewService : public ReviewService {
 public:
  ReviewError requestAnswer = ReviewError::None;
  ReviewError launchAnswer = ReviewError::None;
  bool launchSucceeds = true;

  void requestReviewFlow(std::function<void(ReviewError, ReviewTicket)> answer) override;
  void launchReviewFlow(const ReviewTicket& ticket,
                        std::function<void(ReviewError, bool)> answer) override;
  void update() override { answers_.deliver(); }

  int requests = 0;
  int launches = 0;
  int launchesWithValidTicket = 0;

 private:
  AnswerQueue answers_;
  int nextTicket_ = 1;
};

}  // namespace platform
