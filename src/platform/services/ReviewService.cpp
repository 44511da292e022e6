/*
 * Maps each review error to a string literal, which the caller must not free; a number cast from
 * outside the enum gives "?".
 */
#include "platform/services/ReviewService.h"

namespace platform {

const char* reviewErrorName(ReviewError error) {
  switch (error) {
    case ReviewError::None:
      return "None";
    case ReviewError::StoreNotFound:
      return "StoreNotFound";
    case ReviewError::RequestFailed:
      return "RequestFailed";
    case ReviewError::LaunchFailed:
      return "LaunchFailed";
    case ReviewError::InvalidTicket:
      return "InvalidTicket";
  }
  return "?";
}

}  // namespace platform
