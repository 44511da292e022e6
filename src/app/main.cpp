// The `shardline` executable: the game, and the harness its tests and demos run through.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AllocationCounter.h"
#include "app/Harness.h"
#include "app/HarnessOptions.h"

// Exit codes: 2 for options that do not parse, 1 for an exception that escapes the harness, 0
// after printing the help, otherwise whatever run() returns.
int main(int argc, char** argv) {
  app::HarnessOptions options;
  try {
    options = app::parseHarnessOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    // The usage text goes to stderr after a bad option, and to stdout when asked for.
    std::fprintf(stderr, "shardline: %s\n\n%s", e.what(), app::harnessUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(app::harnessUsage(), stdout);
    return 0;
  }
  try {
    app::Harness harness(std::move(options));
    harness.setAllocationCounter(app::allocationCount);
    return harness.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "shardline: %s\n", e.what());
    return 1;
  }
}
