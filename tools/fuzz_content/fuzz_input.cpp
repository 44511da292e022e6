// Fuzzes the reader of scripted input files (--input). A file either reads or fails with a
// ScriptedInputError; anything else — a crash, another exception, a sanitizer report — is a
// finding. A file that reads must give touches in time order.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    platform::ScriptedInput script = platform::ScriptedInput::parse(text, "fuzz input");
    double last = 0.0;
    for (const platform::ScriptedTouch& t : script.takeDue(1e300)) {
      if (!(t.time >= last)) {
        std::fprintf(stderr, "fuzz_input: touches out of time order\n");
        std::abort();
      }
      last = t.time;
    }
  } catch (const platform::ScriptedInputError&) {
  }
  return 0;
}
