// Reachability from the route tables and the interfaces: a default route through an interface
// that is up, running and not the loopback means reachable; mobile-data names mean carrier data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/InterfaceReachability.h"

using namespace platform;

namespace {

const char* kRoutes =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
    "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
    "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
    "wwan0\t00000000\t0102A8C0\t0002\t0\t0\t200\t00000000\t0\t0\t0\n";  // not up

// The second column is the prefix length in hexadecimal and the one before the name holds the
// flags. The first row is ::/0 with flags 3, so it counts. The second has prefix 40, which is 64
// bits, so it is no default route. The last is ::/0 on the loopback, but 00200200 has the up bit
// clear.
const char* kIpv6Routes =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 00000400 00000001 00000000 00000003     wlan0\n"
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000001 00000000 00000001     wlan0\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";

}  // namespace

TEST(Reachability, DefaultRoutesAreReadFromTheRouteTables) {
  EXPECT_EQ(InterfaceReachability::defaultRoutesIpv4(kRoutes), std::vector<std::string>{"eth0"});
  EXPECT_EQ(InterfaceReachability::defaultRoutesIpv6(kIpv6Routes),
            std::vector<std::string>{"wlan0"});
  EXPECT_TRUE(InterfaceReachability::defaultRoutesIpv4("").empty());
  EXPECT_TRUE(InterfaceReachability::defaultRoutesIpv4("header only\n").empty());
  // A row with too few columns is skipped, just as an empty table or a lone header yields no
  // routes.
  EXPECT_TRUE(InterfaceReachability::defaultRoutesIpv4("Iface\nbroken line\n").empty());
}

TEST(Reachability, AnInterfaceThatIsUpCarriesTheDefaultRoute) {
  using I = InterfaceReachability::Interface;
  struct Case {
    const char* what;
    std::vector<std::string> routes;
    std::vector<I> interfaces;
    NetworkReachability expected;
  };
  // The flags after an interface name are up, running and loopback, in that order. A route counts
  // only if its name matches a listed interface that is up and running and not the loopback. In
  // the last case mobile data comes first in both lists, so the local network has to win by kind
  // and not by position.
  const Case cases[] = {
      {"ethernet up",
       {"eth0"},
       {{"lo", true, true, true}, {"eth0", true, true, false}},
       NetworkReachability::ViaLocalAreaNetwork},
      {"no default route", {}, {{"eth0", true, true, false}}, NetworkReachability::NotReachable},
      {"cable out (not running)",
       {"eth0"},
       {{"eth0", true, false, false}},
       NetworkReachability::NotReachable},
      {"interface down",
       {"eth0"},
       {{"eth0", false, false, false}},
       NetworkReachability::NotReachable},
      {"route through the loopback",
       {"lo"},
       {{"lo", true, true, true}},
       NetworkReachability::NotReachable},
      {"route through a vanished interface",
       {"usb0"},
       {{"eth0", true, true, false}},
       NetworkReachability::NotReachable},
      {"mobile data",
       {"rmnet0"},
       {{"rmnet0", true, true, false}},
       NetworkReachability::ViaCarrierData},
      {"wifi beats mobile data",
       {"wwan0", "wlan0"},
       {{"wwan0", true, true, false}, {"wlan0", true, true, false}},
       NetworkReachability::ViaLocalAreaNetwork},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InterfaceReachability::decide(c.routes, c.interfaces), c.expected) << c.what;
  }
}

TEST(Reachability, MissingRouteTablesMeanOffline) {
  // Neither table can be opened, which has to read as no default route rather than as an error.
  InterfaceReachability r("/nonexistent/route", "/nonexistent/ipv6_route");
  EXPECT_EQ(r.status(), NetworkReachability::NotReachable);
  EXPECT_FALSE(r.reachable());
  // The real tables of this machine give an answer without failing (whatever it is).
  InterfaceReachability real;
  const NetworkReachability now = real.status();
  // The std::string makes this a comparison of text, not of pointers.
  EXPECT_NE(networkReachabilityName(now), std::string("?"));
}
