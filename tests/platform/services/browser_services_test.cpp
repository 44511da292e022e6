// The browser's URL opener and reachability (the web build's system services): the same filter
// as the desktop opener, and outside a browser page (natively, or node) nothing to open and no
// network to report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/BrowserReachability.h"
#include "platform/services/BrowserUrlOpener.h"

using namespace platform;

TEST(BrowserUrlOpener, RefusesWhatTheFilterRefusesAndSaysWhenThereIsNoWindow) {
  std::vector<std::string> log;
  BrowserUrlOpener opener([&](const std::string& line) { log.push_back(line); });
  EXPECT_FALSE(opener.open("javascript:alert(1)"));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("refused"), std::string::npos) << log[0];

  // A good link outside a page: there is no window to open it in.
  EXPECT_FALSE(opener.open("https://example.org/"));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[1].find("no browser window"), std::string::npos) << log[1];
}

TEST(BrowserReachability, OutsideABrowserNothingIsReachable) {
  BrowserReachability reachability;
  EXPECT_EQ(reachability.status(), NetworkReachability::NotReachable);
  EXPECT_FALSE(reachability.reachable());
}
