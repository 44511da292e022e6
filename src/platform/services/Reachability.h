#pragma once
// Whether the internet can be reached at all, and how (as phones report it).

namespace platform {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

const char* networkReachabilityName(NetworkReachability r);

class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual NetworkReachability status() = 0;
  bool reachable() { return status() != NetworkReachability::NotReachable; }
};

}  // namespace platform
