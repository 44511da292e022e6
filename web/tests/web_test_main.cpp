// main() of the test programs in the web build when they run in node: the tests that need what
// only a desktop has are left out, each group with its reason (printed at the start of a run).

#include <emscripten.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// Emscripten's getpid() is always 42, while node runs each test program as a process of its own:
// tests that name temporary folders after their process would share them when ctest runs several
// programs at once. The real process id replaces it.
// clang-format off
EM_JS(int, shardline_node_pid, (), {
  return typeof process !== 'undefined' && process.pid ? process.pid : 42;
});
// clang-format on
extern "C" pid_t getpid(void) {
  return shardline_node_pid();
}

namespace {

struct LeftOut {
  const char* pattern;
  const char* reason;
};

constexpr LeftOut kLeftOut[] = {
    {"Harness.*", "runs the shardline program as a child process, which node cannot fork here"},
    {"SettingsCrash.*", "kills a forked writer process; the web build has no fork"},
    {"Soak.*", "plays each scene in a forked child process; the web build has no fork"},
    {"UrlOpener.*", "starts xdg-open; in a browser the opener is window.open (BrowserUrlOpener)"},
    {"DataFolder.WithoutOverrideUsesTheUsersPreferencePath",
     "SDL's per-user folder is a desktop path; the page gives the game /data (IndexedDB)"},
    {"GlRender.*", "draws with GL: runs in headless Chromium instead (render_gl_chromium)"},
    {"GlUi.*", "draws with GL: runs in headless Chromium instead (ui_gl_chromium)"},
    {"GlServices.*", "draws with GL: runs in headless Chromium instead (services_gl_chromium)"},
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string filter = GTEST_FLAG_GET(filter);
  std::string negative;
  for (const LeftOut& l : kLeftOut)
    negative += std::string(negative.empty() ? "" : ":") + l.pattern;
  filter += (filter.find('-') == std::string::npos ? "-" : ":") + negative;
  GTEST_FLAG_SET(filter, filter);
  if (!GTEST_FLAG_GET(list_tests)) {
    for (const LeftOut& l : kLeftOut) std::printf("[web] left out %s: %s\n", l.pattern, l.reason);
  }
  return RUN_ALL_TESTS();
}
