#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Samples.h"

namespace soundgen {

// 16-bit PCM mono WAV files at kSampleRate. Samples are expected within -1 .. 1; anything
// beyond is clamped rather than wrapped.
class WavWriter {
 public:
  static std::vector<std::uint8_t> encode(const Samples& samples);
  // Writes through a temporary file and a rename, so an interrupted build never leaves a
  // truncated sound that looks up to date. Throws std::runtime_error on failure.
  static void write(const std::string& path, const Samples& samples);
};

}  // namespace soundgen
