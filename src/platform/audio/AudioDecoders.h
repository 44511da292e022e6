#pragma once
// Decoders from file bytes to clips. Each throws std::runtime_error with a message that starts
// with the clip's display name and says what is wrong with the data.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// Where the PCM data of a WAV file is and how it is laid out.
struct WavPcm {
  int sampleRate = 0;
  int channels = 0;
  int bits = 0;            // 8 (unsigned) or 16 (signed)
  std::size_t offset = 0;  // of the first sample in the file
  std::size_t frames = 0;  // whole frames present (a cut-off last frame is dropped)

  std::size_t bytesPerFrame() const { return static_cast<std::size_t>(channels * bits / 8); }
};

// RIFF WAVE with PCM data (8-bit unsigned or 16-bit signed, 1 or 2 channels): its layout, checked.
WavPcm inspectWav(std::span<const std::uint8_t> bytes, std::string_view displayName);
// The same from the first bytes of a file of `fileSize` bytes: nullopt when the chunks before the
// samples reach past `head` (read more of the file and ask again).
std::optional<WavPcm> inspectWavHead(std::span<const std::uint8_t> head, std::size_t fileSize,
                                     std::string_view displayName);
// The samples of a file whose layout inspectWav gave (bytes must be at least that long).
std::vector<std::int16_t> wavSamples(std::span<const std::uint8_t> bytes, const WavPcm& layout);
// The samples read from a file stream with that layout; empty when the file is shorter.
std::vector<std::int16_t> readWavSamples(std::istream& in, const WavPcm& layout);
AudioClip decodeWav(std::span<const std::uint8_t> bytes, std::string_view displayName);
// Ogg Vorbis, 1 or 2 channels (stb_vorbis).
AudioClip decodeOgg(std::span<const std::uint8_t> bytes, std::string_view displayName);

}  // namespace platform
