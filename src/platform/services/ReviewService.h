#pragma once
// The store's in-app review flow: ask for a flow (the answer carries an error code and a
// ticket), then launch it with the ticket (the answer carries an error code and whether it ran).
// Answers come later on the main thread. Error codes have names for the log.

#include <functional>

namespace platform {

enum class ReviewError { None, StoreNotFound, RequestFailed, LaunchFailed, InvalidTicket };

// "None", "StoreNotFound", "RequestFailed", "LaunchFailed", "InvalidTicket".
const char* reviewErrorName(ReviewError error);

struct ReviewTicket {
  int id = 0;  // 0: no ticket
  bool valid() const { return id != 0; }
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual void requestReviewFlow(std::function<void(ReviewError, ReviewTicket)> answer) = 0;
  virtual void launchReviewFlow(const ReviewTicket& ticket,
                                std::function<void(ReviewError, bool success)> answer) = 0;
  // Once per frame: delivers answers.
  virtual void update() {}
};

}  // namespace platform
