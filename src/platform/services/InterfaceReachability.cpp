/*
 * Combines two sources: the routing tables say which interfaces carry a default route, and
 * getifaddrs says which of those are usable. status() reads both tables, joins the names and hands
 * them to decide() with the current interfaces. Nothing is cached, so each call sees the network
 * as it is then.
 */
#include "platform/services/InterfaceReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>

namespace platform {

namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  // A table that cannot be opened reads as empty, so a machine without IPv6 simply adds no routes.
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool carrierName(const std::string& name) {
  for (const char* prefix : {"wwan", "rmnet", "ccmni", "ppp"}) {
    // Matches only at the start of the name: "wwan0" counts, "xwwan0" does not.
    if (name.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

}  // namespace

InterfaceReachability::InterfaceReachability(std::filesystem::path ipv4Routes,
                                             std::filesystem::path ipv6Routes)
    : ipv4_(std::move(ipv4Routes)), ipv6_(std::move(ipv6Routes)) {}

std::vector<std::string> InterfaceReachability::defaultRoutesIpv4(const std::string& text) {
  // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT (hex fields).
  std::vector<std::string> out;
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    std::string iface, destination, gateway, flags, refcnt, use, metric, mask;
    // Rows too short to hold a mask are skipped, as are those whose flags are not a number.
    if (!(f >> iface >> destination >> gateway >> flags >> refcnt >> use >> metric >> mask))
      continue;
    unsigned long bits = 0;
    try {
      // The flags are hexadecimal: "0003" gives 3, which has the route-up bit set.
      bits = std::stoul(flags, nullptr, 16);
    } catch (const std::exception&) {
      continue;
    }
    // A default route matches every address, so destination and mask must both be zero. A zero
    // destination with another mask is a narrower route.
    if (destination == "00000000" && mask == "00000000" && (bits & kRouteUp)) out.push_back(iface);
  }
  return out;
}

std::vector<std::string> InterfaceReachability::defaultRoutesIpv6(const std::string& text) {
  // destination prefix-length source source-length next-hop metric refcnt use flags iface
  std::vector<std::string> out;
  std::istringstream lines(text);
  std::string line;
  // Unlike the IPv4 table, this one has no header, so the first line is already a route.
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    std::string destination, prefix, source, sourceLength, nextHop, metric, refcnt, use, flags,
        iface;
    if (!(f >> destination >> prefix >> source >> sourceLength >> nextHop >> metric >> refcnt >>
          use >> flags >> iface))
      continue;
    unsigned long bits = 0;
    try {
      bits = std::stoul(flags, nullptr, 16);
    } catch (const std::exception&) {
      continue;
    }
    // Length zero makes it the default route. The kernel can list such a route on the loopback,
    // which leads nowhere.
    if (destination == std::string(32, '0') && prefix == "00" && (bits & kRouteUp) && iface != "lo")
      out.push_back(iface);
  }
  return out;
}

NetworkReachability InterfaceReachability::decide(const std::vector<std::string>& routeInterfaces,
                                                  const std::vector<Interface>& interfaces) {
  bool lan = false, carrier = false;
  for (const std::string& name : routeInterfaces) {
    for (const Interface& i : interfaces) {
      // A route alone is not enough; its interface must be present and usable too.
      if (i.name != name || !i.up || !i.running || i.loopback) continue;
      (carrierName(name) ? carrier : lan) = true;
    }
  }
  // A local network wins whatever the route order: with "wwan0" and "eth0" both usable, the answer
  // is the local network.
  if (lan) return NetworkReachability::ViaLocalAreaNetwork;
  if (carrier) return NetworkReachability::ViaCarrierData;
  return NetworkReachability::NotReachable;
}

std::vector<InterfaceReachability::Interface> InterfaceReachability::interfaces() {
  std::vector<Interface> out;
  ifaddrs* list = nullptr;
  // On failure the list is empty, which decide() turns into NotReachable.
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    bool seen = false;
    for (const Interface& i : out) seen = seen || i.name == a->ifa_name;
    if (seen) continue;  // one entry per address family
    Interface i;
    i.name = a->ifa_name;
    i.up = (a->ifa_flags & IFF_UP) != 0;
    i.running = (a->ifa_flags & IFF_RUNNING) != 0;
    i.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    out.push_back(i);
  }
  freeifaddrs(list);
  return out;
}

NetworkReachability InterfaceReachability::status() {
  std::vector<std::string> routes = defaultRoutesIpv4(readAll(ipv4_));
  for (std::string& r : defaultRoutesIpv6(readAll(ipv6_))) routes.push_back(std::move(r));
  if (routes.empty()) return NetworkReachability::NotReachable;
  return decide(routes, interfaces());
}

}  // namespace platform
