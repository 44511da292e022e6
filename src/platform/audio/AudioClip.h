#pragma once
// A sound loaded into memory: 16-bit PCM samples, interleaved when stereo. Clips are shared
// read-only between sources (std::shared_ptr<const AudioClip>) and uploaded to the device once.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioClip {
 public:
  // channels is 1 or 2, sampleRate in Hz; samples holds frames * channels values.
  // Throws std::invalid_argument when these do not fit together.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

  // Decodes a WAV (PCM 8 or 16-bit, mono or stereo) or an OGG Vorbis file, told apart by their
  // first bytes. Throws std::runtime_error starting with displayName (the content path).
  static AudioClip load(const std::filesystem::path& file, std::string_view displayName);
  static AudioClip decode(std::span<const std::uint8_t> bytes, std::string_view displayName);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  // Length in seconds at normal pitch.
  float length() const {
    return static_cast<float>(static_cast<double>(frameCount()) / sampleRate_);
  }
  std::span<const std::int16_t> samples() const { return samples_; }

  // The content path it was loaded from ("sounds/glass_break_1.wav"); empty when made in code.
  const std::string& resourcePath() const { return resourcePath_; }
  void setResourcePath(std::string path) { resourcePath_ = std::move(path); }

 private:
  std::string name_;
  std::string resourcePath_;
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
};

}  // namespace platform
