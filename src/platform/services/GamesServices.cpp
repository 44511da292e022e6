/*
 * Turns sign-in results into fixed text.
 */
#include "platform/services/GamesServices.h"

namespace platform {

const char* signInStatusName(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success:
      return "Success";
    case SignInStatus::NotInitialized:
      return "NotInitialized";
    case SignInStatus::Canceled:
      return "Canceled";
    case SignInStatus::Failed:
      return "Failed";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer.
  return "?";
}

}  // namespace platform
