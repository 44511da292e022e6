// Opening links: only well-formed http, https and mailto URLs pass the filter, and the system
// opener receives the URL as one argument, with no shell in between.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/services/FakeUrlOpener.h"
#include "platform/services/SystemUrlOpener.h"
#include "platform/services/UrlFilter.h"

using namespace platform;

TEST(UrlFilter, AllowsOnlyWellFormedHttpHttpsAndMailto) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.org", true},
      {"https://example.org/games/shardline?ref=menu#top", true},
      {"http://example.org:8080/path", true},
      {"HTTPS://EXAMPLE.ORG/", true},
      {"https://[2001:db8::1]/", true},
      {"https://user@example.org/", true},
      {"https://example.org/a%20b", true},
      {"mailto:studio@example.org", true},
      {"mailto:studio@example.org?subject=Hello", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"ftp://example.org/", false},
      {"-x", false},
      {"--help", false},
      {"http://x y", false},
      {"https://example.org/\n", false},
      {"https://example.org/\x01", false},
      {"https://exämple.org/", false},
      {"http:example.org", false},
      {"http://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://example.org:/", false},
      {"https://example.org:80a/", false},
      {"https://exa_mple.org/", false},
      {"https://example.org/a%2", false},
      {"https://example.org/a%zz", false},
      {"https://example.org/\"quoted\"", false},
      {"https://example.org/a|b", false},
      {"mailto:", false},
      {"mailto:nobody", false},
      {"mailto:@example.org", false},
      {"example.org", false},
      {":https://example.org", false},
      {"1http://example.org", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UrlFilter::allowed(c.url), c.allowed)
        << "'" << UrlFilter::printable(c.url) << "': " << UrlFilter::refusal(c.url);
  }
  EXPECT_FALSE(UrlFilter::allowed(std::string("https://example.org/") + std::string(2100, 'a')));
  EXPECT_EQ(UrlFilter::refusal("file:///etc/passwd"),
            "scheme 'file' is not allowed (only http, https and mailto)");
  EXPECT_EQ(UrlFilter::printable("a\nb"), "a\\x0ab");
}

TEST(UrlOpener, RefusalsAreLoggedAndNothingIsOpened) {
  std::vector<std::string> log;
  FakeUrlOpener fake([&](const std::string& line) { log.push_back(line); });
  EXPECT_TRUE(fake.open("https://example.org/"));
  EXPECT_FALSE(fake.open("javascript:alert(1)"));
  EXPECT_EQ(fake.opened(), std::vector<std::string>{"https://example.org/"});
  EXPECT_EQ(fake.refused(), std::vector<std::string>{"javascript:alert(1)"});
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1],
            "UrlOpener: refused 'javascript:alert(1)': scheme 'javascript' is not allowed (only "
            "http, https and mailto)");

  log.clear();
  SystemUrlOpener system([&](const std::string& line) { log.push_back(line); },
                         "/nonexistent/opener");
  EXPECT_FALSE(system.open("file:///etc/passwd"));
  EXPECT_FALSE(system.open("https://example.org/"));  // the opener cannot be started
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("refused 'file:///etc/passwd'"), std::string::npos);
  EXPECT_NE(log[1].find("could not run /nonexistent/opener"), std::string::npos);
}

TEST(UrlOpener, TheOpenerGetsTheUrlAsOneArgumentWithoutAShell) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("url_opener_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "opener";
  const std::filesystem::path out = dir / "argument";
  {
    std::ofstream s(script);
    s << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '" << out.string() << "'\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  std::vector<std::string> log;
  SystemUrlOpener opener([&](const std::string& line) { log.push_back(line); }, script.string());
  // Characters a shell would act on pass through untouched.
  const std::string safeUrl = "https://example.org/?q=$(touch%20pwned)&y='1';z=$HOME";
  ASSERT_TRUE(opener.open(safeUrl));
  for (int i = 0; i < 200 && opener.running() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    opener.update();
  }
  EXPECT_EQ(opener.running(), 0u);
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), safeUrl + "|1");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(opener.open("https://example.org/?x=`id`"));  // a backquote is refused
  EXPECT_TRUE(log.size() == 1u) << (log.empty() ? "" : log[0]);
  std::filesystem::remove_all(dir);
}
