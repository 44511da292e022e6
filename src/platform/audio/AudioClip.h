#pragma once
// A sound: 16-bit PCM samples, interleaved when stereo. Clips are shared read-only between
// sources (std::shared_ptr<const AudioClip>) and uploaded to the device once.
//
// A clip loaded from a WAV file reads only the file's layout at load (format and length, so a
// bad file is still an error at load) and its samples the first time they are asked for: without
// a device they are never needed, and once the device holds its own copy they can be let go.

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

  // Reads a WAV (PCM 8 or 16-bit, mono or stereo) or an OGG Vorbis file, told apart by their
  // first bytes. Throws std::runtime_error starting with displayName (the content path).
  static AudioClip load(const std::filesystem::path& file, std::string_view displayName);
  static AudioClip decode(std::span<const std::uint8_t> bytes, std::string_view displayName);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frameCount() const { return frames_; }
  // Length in seconds at normal pitch.
  float length() const { return static_cast<float>(static_cast<double>(frames_) / sampleRate_); }
  // The samples. A clip loaded from a WAV file reads them from it on first use; they are empty
  // when the file can no longer be read as it was at load.
  std::span<const std::int16_t> samples() const;
  // Lets go of samples that can be read again from the clip's file (the device has taken its
  // copy); a clip made from samples keeps them.
  void releaseSamples() const;

  // The content path it was loaded from ("sounds/glass_break_1.wav"); empty when made in code.
  const std::string& resourcePath() const { return resourcePath_; }
  void setResourcePath(std::string path) { resourcePath_ = std::move(path); }

 private:
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
            std::filesystem::path file);

  std::string name_;
  std::string resourcePath_;
  int sampleRate_;
  int channels_;
  std::size_t frames_;
  std::filesystem::path file_;  // set for a clip that reads its samples on first use
  mutable std::vector<std::int16_t> samples_;
  mutable bool haveSamples_ = true;
};

}  // namespace platform
