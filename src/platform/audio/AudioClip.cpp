/*
 * Opens sound files and gives out their 16-bit samples. The first four bytes decide the path: a
 * RIFF file has just its layout parsed and its file path kept for later, while other input is
 * decoded at once or refused. The first call to samples() on such a WAV clip reopens the file,
 * parses the layout again and compares it with the one from load before reading. releaseSamples()
 * puts the clip back into its unread state, so the next call goes to the file again.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/audio/AudioDecoders.h"

namespace platform {

namespace {

// The first bytes of a WAV file hold its layout; the samples follow.
constexpr std::size_t kHeadBytes = 4096;

std::ifstream openFile(const std::filesystem::path& file, std::string_view displayName,
                       std::size_t& size) {
  // Opening at the end lets tellg report the size; readHead seeks back to the start itself.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error(std::string(displayName) + ": cannot open sound file");
  const std::streamoff end = in.tellg();
  if (end < 0) throw std::runtime_error(std::string(displayName) + ": cannot read sound file");
  size = static_cast<std::size_t>(end);
  return in;
}

// The first `count` bytes of the file.
std::vector<std::uint8_t> readHead(std::ifstream& in, std::size_t count,
                                   std::string_view displayName) {
  std::vector<std::uint8_t> bytes(count);
  in.seekg(0);
  // A short read counts as a failure, so count must not exceed the file size; the callers pass the
  // size or less.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count))) {
    throw std::runtime_error(std::string(displayName) + ": cannot read sound file");
  }
  return bytes;
}

bool isWav(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
}

// The layout of a WAV file read from its first bytes (more only when other chunks come first).
WavPcm readWavLayout(std::ifstream& in, std::size_t size, std::vector<std::uint8_t> head,
                     std::string_view displayName) {
  // When the bytes so far do not give the layout, four times as many are read from the start: a
  // 20000-byte file is tried with 4096, 16384, then 20000.
  for (;;) {
    if (auto wav = inspectWavHead(head, size, displayName)) return *wav;
    head = readHead(in, std::min(size, head.size() * 4), displayName);
  }
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(0),
      samples_(std::move(samples)) {
  // This check must come before the remainder below, which would divide by zero for zero channels.
  if (channels_ != 1 && channels_ != 2) {
    throw std::invalid_argument(name_ + ": a clip has 1 or 2 channels, not " +
                                std::to_string(channels_));
  }
  if (sampleRate_ <= 0) throw std::invalid_argument(name_ + ": sample rate must be positive");
  // Six samples in stereo make 3 frames; five would leave half a frame.
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
    throw std::invalid_argument(name_ + ": stereo samples must come in pairs");
  }
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

// haveSamples_ starts false here, which is what sends the first samples() call to the file.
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
  std::size_t size = 0;
  std::ifstream in = openFile(file, displayName, size);
  std::vector<std::uint8_t> head = readHead(in, std::min(size, kHeadBytes), displayName);
  if (!isWav(head)) {
    // Compressed sound is decoded whole at load.
    return decode(size == head.size() ? head : readHead(in, size, displayName), displayName);
  }
  const WavPcm wav = readWavLayout(in, size, std::move(head), displayName);
  return AudioClip(std::filesystem::path(displayName).stem().string(), wav.sampleRate, wav.channels,
                   wav.frames, file);
}

std::span<const std::int16_t> AudioClip::samples() const {
  if (!haveSamples_) {
    // Set before the attempt so that a file that fails is not retried on every call; the clip
    // stays empty until releaseSamples() clears the flag.
    haveSamples_ = true;
    samples_.clear();
    try {
      std::size_t size = 0;
      std::ifstream in = openFile(file_, name_, size);
      const WavPcm wav =
          readWavLayout(in, size, readHead(in, std::min(size, kHeadBytes), name_), name_);
      // A file changed since it was loaded is not this clip any more: it stays silent.
      if (wav.sampleRate == sampleRate_ && wav.channels == channels_ && wav.frames == frames_) {
        samples_ = readWavSamples(in, wav);
      }
    } catch (const std::exception&) {
      samples_.clear();
    }
  }
  return samples_;
}

void AudioClip::releaseSamples() const {
  // An OGG clip has no file set, as it was decoded whole at load, so its samples stay too.
  if (file_.empty()) return;
  samples_ = {};
  haveSamples_ = false;
}

}  // namespace platform
