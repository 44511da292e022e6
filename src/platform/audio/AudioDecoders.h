#pragma once
// Decoders from file bytes to clips. Each throws std::runtime_error with a message that starts
// with the clip's display name and says what is wrong with the data.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace platform {

// RIFF WAVE with PCM data (8-bit unsigned or 16-bit signed, 1 or 2 channels).
AudioClip decodeWav(std::span<const std::uint8_t> bytes, std::string_view displayName);
// Ogg Vorbis, 1 or 2 channels (stb_vorbis).
AudioClip decodeOgg(std::span<const std::uint8_t> bytes, std::string_view displayName);

}  // namespace platform
