#pragma once
// Reachability read from the machine's network: reachable when a default route (IPv4 from
// /proc/net/route or IPv6 from /proc/net/ipv6_route) leaves through an interface that is up,
// running and not the loopback (getifaddrs). Mobile-data interfaces (wwan*, rmnet*, ccmni*,
// ppp*) count as carrier data, everything else as a local network. It says nothing about
// whether a server answers: it only tells "certainly offline" from "possibly online".

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/Reachability.h"

namespace platform {

class InterfaceReachability : public Reachability {
 public:
  struct Interface {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
  };

  InterfaceReachability(std::filesystem::path ipv4Routes = "/proc/net/route",
                        std::filesystem::path ipv6Routes = "/proc/net/ipv6_route");

  NetworkReachability status() override;

  // Interfaces carrying a default route, from the text of /proc/net/route and ipv6_route.
  static std::vector<std::string> defaultRoutesIpv4(const std::string& text);
  static std::vector<std::string> defaultRoutesIpv6(const std::string& text);
  static NetworkReachability decide(const std::vector<std::string>& routeInterfaces,
                                    const std::vector<Interface>& interfaces);
  // The interfaces getifaddrs reports.
  static std::vector<Interface> interfaces();

 private:
  std::filesystem::path ipv4_, ipv6_;
};

}  // namespace platform
