// Ogg Vorbis through stb_vorbis. This is the one file that compiles the decoder itself.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioDecoders.h"

#include <stb_vorbis.h>

namespace platform {

AudioClip decodeOgg(std::span<const std::uint8_t> bytes, std::string_view displayName) {
  const std::string where(displayName);
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    throw std::runtime_error(where + ": OGG file too large");
  }
  int channels = 0;
  int sampleRate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                              &channels, &sampleRate, &decoded);
  // stb_vorbis allocates with malloc; hand it back the same way whatever happens next.
  const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
  if (frames < 0 || !decoded) throw std::runtime_error(where + ": not a valid Ogg Vorbis file");
  if (channels != 1 && channels != 2) {
    throw std::runtime_error(where + ": unsupported channel count " + std::to_string(channels) +
                             " (1 or 2)");
  }
  const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
  std::vector<std::int16_t> samples(decoded, decoded + count);
  return AudioClip(std::filesystem::path(where).stem().string(), sampleRate, channels,
                   std::move(samples));
}

}  // namespace platform
