#pragma once
// The review flow where no store exists (desktop builds): every request answers StoreNotFound at
// the next frame, and a launch answers InvalidTicket (there is never a ticket to launch with).

#include "platform/services/AnswerQueue.h"
#include "platform/services/ReviewService.h"

namespace platform {

class LocalReviewService : public ReviewService {
 public:
  void requestReviewFlow(std::function<void(ReviewError, ReviewTicket)> answer) override;
  void launchReviewFlow(const ReviewTicket& ticket,
                        std::function<void(ReviewError, bool)> answer) override;
  void update() override { answers_.deliver(); }

 private:
  AnswerQueue answers_;
};

}  // namespace platform
