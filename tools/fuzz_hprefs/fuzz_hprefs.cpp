// Fuzzes the loader of the toolkit's stored key-value file. Every input is tried twice: as the
// file's text, and Base64-encoded (so most inputs reach the JSON readers). A load either fails with
// HPrefsLoadError or succeeds; after a success, saving and loading again must give back exactly
// the same maps (floats bit for bit). Anything else — a crash, another exception, a sanitizer
// report, a changed map — is a finding.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/other/Base64.h"
#include "toolkit/prefs/HPrefsLoadError.h"
#include "toolkit/prefs/HPrefsSerialization.h"

namespace {

using HomeTools::HPrefs::HPrefsLoadError;
using S = HomeTools::HPrefs::HPrefsSerialization;

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "fuzz_hprefs: %s\n", what);
  std::abort();
}

bool sameFloats(const std::map<std::string, float>& a, const std::map<std::string, float>& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    if (ia->first != ib->first ||
        std::bit_cast<std::uint32_t>(ia->second) != std::bit_cast<std::uint32_t>(ib->second))
      return false;
  }
  return true;
}

void check(const std::string& fileText) {
  S::stringData = {{"before", "s"}};
  S::intData = {{"before", 1}};
  S::floatData = {{"before", 1.0f}};
  try {
    S::LoadFromFileText(fileText, "fuzz input");
  } catch (const HPrefsLoadError&) {
    return;
  }
  const auto strings = S::stringData;
  const auto ints = S::intData;
  const auto floats = S::floatData;
  const std::string saved = S::BuildFileText();
  try {
    S::LoadFromFileText(saved, "saved text");
  } catch (const HPrefsLoadError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    finding("a saved file does not load");
  }
  if (S::stringData != strings) finding("text values changed in a round trip");
  if (S::intData != ints) finding("integer values changed in a round trip");
  if (!sameFloats(S::floatData, floats)) finding("float values changed in a round trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  check(input);
  check(HomeTools::Other::Base64::encode(input));
  return 0;
}
