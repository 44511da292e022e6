#pragma once

#include <vector>

namespace soundgen {

// Every sound is made at CD rate, mono; samples are kept as doubles until they are written.
inline constexpr int kSampleRate = 44100;
using Samples = std::vector<double>;

}  // namespace soundgen
