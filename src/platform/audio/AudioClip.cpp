#include "platform/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/audio/AudioDecoders.h"

namespace platform {

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {
  if (channels_ != 1 && channels_ != 2) {
    throw std::invalid_argument(name_ + ": a clip has 1 or 2 channels, not " +
                                std::to_string(channels_));
  }
  if (sampleRate_ <= 0) throw std::invalid_argument(name_ + ": sample rate must be positive");
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
    throw std::invalid_argument(name_ + ": stereo samples must come in pairs");
  }
}

AudioClip AudioClip::decode(std::span<const std::uint8_t> bytes, std::string_view displayName) {
  const auto startsWith = [&](const char* magic) {
    const std::size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
  };
  if (startsWith("RIFF")) return decodeWav(bytes, displayName);
  if (startsWith("OggS")) return decodeOgg(bytes, displayName);
  throw std::runtime_error(std::string(displayName) + ": not a WAV or OGG file");
}

AudioClip AudioClip::load(const std::filesystem::path& file, std::string_view displayName) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(std::string(displayName) + ": cannot open sound file");
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error(std::string(displayName) + ": cannot read sound file");
  return decode(bytes, displayName);
}

}  // namespace platform
