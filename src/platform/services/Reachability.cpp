/*
 * Turns a reachability value into fixed text for messages; a value outside the enum falls past the
 * switch and gives "?".
 */
#include "platform/services/Reachability.h"

namespace platform {

const char* networkReachabilityName(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ViaCarrierData:
      return "ViaCarrierData";
    case NetworkReachability::ViaLocalAreaNetwork:
      return "ViaLocalAreaNetwork";
  }
  return "?";
}

}  // namespace platform
