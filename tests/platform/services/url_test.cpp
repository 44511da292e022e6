// Opening links: only well-formed http, https and mailto URLs pass the filter, and the system
// opener receives the URL as one argument, with no shell in between.

#include <fcntl.h>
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
  // Escapes in a host name or mail header name are judged by what they decode to: %41 is a letter
  // and passes, while %2D at the start of a label is a hyphen and %2e%2e is two dots, so both are
  // refused. A host made of numbers has to be a full IPv4 address, which rules out 1.2.3 and
  // 999.1.1.1. Mail links may carry subject, body, cc and bcc; the attachment headers are refused
  // in any case or escaping, so %61ttach counts as attach.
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
      // Ports, host names and mail headers a crafted link may try.
      {"http://example.org:1/", true},
      {"http://example.org:65535/", true},
      {"http://example.org:0/", false},
      {"http://example.org:65536/", false},
      {"http://example.org:99999/", false},
      {"https://example.org./", true},
      {"https://ex%41mple.org/", true},
      {"https://xn--bcher-kva.example/", true},
      {"http://192.168.0.1:8080/", true},
      {"https://-a.example/", false},
      {"https://a-.example/", false},
      {"https://%2Da.example/", false},
      {"https://a..example/", false},
      {"https://.example.org/", false},
      {"https://../", false},
      {"https://%2e%2e/", false},
      {"https://%2E%2E/x", false},
      {"https://exa%2fmple.org/", false},
      {"https://ex%00ample.org/", false},
      {"https://ex%C3%A4mple.org/", false},
      {"http://999.1.1.1/", false},
      {"http://1.2.3/", false},
      {"http://0x7f.1/", false},
      {"mailto:studio@example.org?subject=Hi&body=Thanks%20a%20lot", true},
      {"mailto:studio@example.org?cc=a@example.org&bcc=b@example.org", true},
      {"mailto:studio@example.org?attach=/etc/passwd", false},
      {"mailto:studio@example.org?subject=x&Attachment=%2Fetc%2Fpasswd", false},
      {"mailto:studio@example.org?%61ttach=/etc/passwd", false},
      {"mailto:studio@example.org?file=notes.txt", false},
  };
  for (const Case& c : cases) {
    // The URL is printed in escaped form because some cases hold control characters that would
    // garble the failure message.
    EXPECT_EQ(UrlFilter::allowed(c.url), c.allowed)
        << "'" << UrlFilter::printable(c.url) << "': " << UrlFilter::refusal(c.url);
  }
  // The prefix has 20 characters, so this is an otherwise well-formed URL of 2120 characters,
  // refused for its length alone.
  EXPECT_FALSE(UrlFilter::allowed(std::string("https://example.org/") + std::string(2100, 'a')));
  EXPECT_EQ(UrlFilter::refusal("file:///etc/passwd"),
            "scheme 'file' is not allowed (only http, https and mailto)");
  // The newline becomes the four visible characters \x0a, and the b after them is the original
  // letter.
  EXPECT_EQ(UrlFilter::printable("a\nb"), "a\\x0ab");
  // A host label may have at most 63 characters, so these two lines sit on either side of the
  // limit.
  EXPECT_TRUE(UrlFilter::allowed("https://" + std::string(63, 'a') + ".example/"));
  EXPECT_FALSE(UrlFilter::allowed("https://" + std::string(64, 'a') + ".example/"));
  std::string longName;
  // Sixty labels of five characters with their dots, plus the final one, make a host of 307
  // characters. Each label is short enough, so it is the 253-character limit on the whole name
  // that refuses it.
  for (int i = 0; i < 60; ++i) longName += "abcd.";
  EXPECT_FALSE(UrlFilter::allowed("https://" + longName + "example/"));
  EXPECT_EQ(UrlFilter::refusal("https://example.org:99999/"), "has a port outside 1-65535");
}

TEST(UrlOpener, RefusalsAreLoggedAndNothingIsOpened) {
  std::vector<std::string> log;
  FakeUrlOpener fake([&](const std::string& line) { log.push_back(line); });
  EXPECT_TRUE(fake.open("https://example.org/"));
  EXPECT_FALSE(fake.open("javascript:alert(1)"));
  EXPECT_EQ(fake.opened(), std::vector<std::string>{"https://example.org/"});
  EXPECT_EQ(fake.refused(), std::vector<std::string>{"javascript:alert(1)"});
  // There is one log line per call: the accepted URL is logged as well as the refused one.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1],
            "UrlOpener: refused 'javascript:alert(1)': scheme 'javascript' is not allowed (only "
            "http, https and mailto)");

  log.clear();
  SystemUrlOpener system([&](const std::string& line) { log.push_back(line); },
                         "/nonexistent/opener");
  // This opener could not run anything, yet the line logged for this call is a refusal, which
  // shows that the filter is applied before any attempt to start a program.
  EXPECT_FALSE(system.open("file:///etc/passwd"));
  // A program that cannot be started is known by the time open() returns, so the caller gets false
  // and not a silent failure later.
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
    // The inner scope closes the script before it is run: its text has to be flushed, and Linux
    // refuses to execute a file that is still open for writing.
    std::ofstream s(script);
    // The script stores its first argument, a bar and the number of arguments it received. A URL
    // split into pieces would change both parts.
    s << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '" << out.string() << "'\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  std::vector<std::string> log;
  SystemUrlOpener opener([&](const std::string& line) { log.push_back(line); }, script.string());
  // Characters a shell would act on pass through untouched.
  const std::string safeUrl = "https://example.org/?q=$(touch%20pwned)&y='1';z=$HOME";
  ASSERT_TRUE(opener.open(safeUrl));
  // The opener runs on its own, so the test polls for up to 200 times 10 ms, about two seconds.
  // update() lets the opener notice that the child has ended, and only after that is the output
  // file complete.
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
  // Of the accepted and the refused URL, only the refusal leaves a line in the log.
  EXPECT_TRUE(log.size() == 1u) << (log.empty() ? "" : log[0]);
  std::filesystem::remove_all(dir);
}

TEST(UrlOpener, TheOpenerInheritsOnlyTheStandardDescriptors) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("url_opener_fds_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // A descriptor the game holds open without close-on-exec (a file, a socket...).
  const int held = ::open("/dev/null", O_RDONLY);
  // A failed open gives -1, and a number up to 2 would be a standard descriptor that the child is
  // meant to have, so either would spoil the check.
  ASSERT_GT(held, 2);
  const std::filesystem::path script = dir / "opener";
  const std::filesystem::path out = dir / "fds";
  {
    std::ofstream s(script);
    // The number of the held descriptor is written into the script by the test. $$ is the script's
    // own process id, so /proc/$$/fd shows what that process has open, not what the game has.
    s << "#!/bin/sh\nfor fd in 0 1 2 " << held << "; do\n"
      << "  if [ -e /proc/$$/fd/$fd ]; then printf '%s open\\n' $fd; "
      << "else printf '%s closed\\n' $fd; fi\n"
      << "done > '" << out.string() << "'\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  // An empty log function is accepted, and opening works without one.
  SystemUrlOpener opener({}, script.string());
  ASSERT_TRUE(opener.open("https://example.org/"));
  for (int i = 0; i < 200 && opener.running() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    opener.update();
  }
  ::close(held);
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  // The held descriptor has to be closed in the child although it was opened without close-on-exec
  // and was still open here when the child was started.
  EXPECT_EQ(got.str(), "0 open\n1 open\n2 open\n" + std::to_string(held) + " closed\n");
  std::filesystem::remove_all(dir);
}
