#include "platform/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/audio/AudioDecoders.h"

namespace platform {

namespace {

// The whole file in one read.
std::vector<std::uint8_t> readFile(const std::filesystem::path& file,
                                   std::string_view displayName) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error(std::string(displayName) + ": cannot open sound file");
  const std::streamoff size = in.tellg();
  std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  in.seekg(0);
  if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    throw std::runtime_error(std::string(displayName) + ": cannot read sound file");
  }
  return bytes;
}

bool isWav(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(0),
      samples_(std::move(samples)) {
  if (channels_ != 1 && channels_ != 2) {
    throw std::invalid_argument(name_ + ": a clip has 1 or 2 channels, not " +
                                std::to_string(channels_));
  }
  if (sampleRate_ <= 0) throw std::invalid_argument(name_ + ": sample rate must be positive");
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
    throw std::invalid_argument(name_ + ": stereo samples must come in pairs");
  }
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
                     std::filesystem::path file)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      file_(std::move(file)),
      haveSamples_(false) {}

AudioClip AudioClip::decode(std::span<const std::uint8_t> bytes, std::string_view displayName) {
  if (isWav(bytes)) return decodeWav(bytes, displayName);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    return decodeOgg(bytes, displayName);
  }
  throw std::runtime_error(std::string(displayName) + ": not a WAV or OGG file");
}

AudioClip AudioClip::load(const std::filesystem::path& file, std::string_view displayName) {
  const std::vector<std::uint8_t> bytes = readFile(file, displayName);
  if (!isWav(bytes)) return decode(bytes, displayName);
  const WavPcm wav = inspectWav(bytes, displayName);
  return AudioClip(std::filesystem::path(displayName).stem().string(), wav.sampleRate, wav.channels,
                   wav.frames, file);
}

std::span<const std::int16_t> AudioClip::samples() const {
  if (!haveSamples_) {
    haveSamples_ = true;
    try {
      const std::vector<std::uint8_t> bytes = readFile(file_, name_);
      const WavPcm wav = inspectWav(bytes, name_);
      // A file changed since it was loaded is not this clip any more: it stays silent.
      if (wav.sampleRate == sampleRate_ && wav.channels == channels_ && wav.frames == frames_) {
        samples_ = wavSamples(bytes, wav);
      }
    } catch (const std::exception&) {
      samples_.clear();
    }
  }
  return samples_;
}

void AudioClip::releaseSamples() const {
  if (file_.empty()) return;
  samples_ = {};
  haveSamples_ = false;
}

}  // namespace platform
