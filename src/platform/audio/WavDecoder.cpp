// RIFF WAVE reader: walks the chunks with bounds checks (a damaged file is an error, never a read
// past the end) and converts 8-bit unsigned or 16-bit signed PCM to 16-bit samples.

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioDecoders.h"

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t u16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

}  // namespace

std::optional<WavPcm> inspectWavHead(std::span<const std::uint8_t> head, std::size_t fileSize,
                                     std::string_view displayName) {
  const std::string where(displayName);
  const auto fail = [&](const std::string& what) -> std::runtime_error {
    return std::runtime_error(where + ": " + what);
  };
  // Bytes the walk needs beyond what it was given: the caller reads more and asks again.
  const auto short_of = [&](std::size_t end) {
    return end > head.size() && head.size() < fileSize;
  };
  if (short_of(12)) return std::nullopt;
  if (fileSize < 12 || head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 ||
      std::memcmp(head.data() + 8, "WAVE", 4) != 0) {
    throw fail("not a RIFF WAVE file");
  }

  Format format;
  bool haveFormat = false;
  std::size_t dataOffset = 0;
  std::size_t dataSize = 0;
  bool haveData = false;
  std::size_t at = 12;
  while (at + 8 <= fileSize) {
    if (short_of(at + 8)) return std::nullopt;
    const std::uint8_t* header = head.data() + at;
    const std::size_t declared = u32(header + 4);
    const std::size_t available = fileSize - (at + 8);
    const std::uint8_t* body = header + 8;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (declared < 16 || declared > available) throw fail("damaged format chunk");
      if (short_of(at + 8 + std::min<std::size_t>(declared, 40))) return std::nullopt;
      format.tag = u16(body);
      format.channels = u16(body + 2);
      format.sampleRate = static_cast<int>(u32(body + 4));
      format.bits = u16(body + 14);
      // WAVE_FORMAT_EXTENSIBLE keeps the real format in the first two bytes of its sub-format.
      if (format.tag == kFormatExtensible && declared >= 40) format.tag = u16(body + 24);
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      // Writers that stream often leave the size too large (or 0xFFFFFFFF): keep what is there.
      dataOffset = at + 8;
      dataSize = std::min(declared, available);
      haveData = true;
      break;
    }
    if (declared > available) break;
    at += 8 + declared + (declared & 1);  // chunks are padded to an even size
  }
  if (!haveFormat) throw fail("no format chunk");
  if (!haveData) throw fail("no data chunk");
  if (format.tag != kFormatPcm) {
    throw fail("unsupported encoding " + std::to_string(format.tag) + " (PCM only)");
  }
  if (format.bits != 8 && format.bits != 16) {
    throw fail("unsupported sample size " + std::to_string(format.bits) + " bits (8 or 16)");
  }
  if (format.channels != 1 && format.channels != 2) {
    throw fail("unsupported channel count " + std::to_string(format.channels) + " (1 or 2)");
  }
  if (format.sampleRate < 1000 || format.sampleRate > 384000) {
    throw fail("unsupported sample rate " + std::to_string(format.sampleRate));
  }

  WavPcm wav;
  wav.sampleRate = format.sampleRate;
  wav.channels = format.channels;
  wav.bits = format.bits;
  wav.offset = dataOffset;
  wav.frames = dataSize / wav.bytesPerFrame();  // a cut-off last frame is dropped
  return wav;
}

WavPcm inspectWav(std::span<const std::uint8_t> bytes, std::string_view displayName) {
  // The whole file is there, so the walk never asks for more.
  return *inspectWavHead(bytes, bytes.size(), displayName);
}

namespace {

// 16-bit samples from the PCM bytes of `count` values.
void convertPcm(const std::uint8_t* data, int bits, std::span<std::int16_t> out) {
  if (bits == 8) {
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
    }
  } else {
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] = static_cast<std::int16_t>(u16(data + 2 * i));
    }
  }
}

}  // namespace

std::vector<std::int16_t> wavSamples(std::span<const std::uint8_t> bytes, const WavPcm& wav) {
  std::vector<std::int16_t> samples(wav.frames * static_cast<std::size_t>(wav.channels));
  convertPcm(bytes.data() + wav.offset, wav.bits, samples);
  return samples;
}

std::vector<std::int16_t> readWavSamples(std::istream& in, const WavPcm& wav) {
  std::vector<std::int16_t> samples(wav.frames * static_cast<std::size_t>(wav.channels));
  const std::size_t size = wav.frames * wav.bytesPerFrame();
  in.seekg(static_cast<std::streamoff>(wav.offset));
  if (wav.bits == 16 && std::endian::native == std::endian::little) {
    // The file's little-endian samples are already the values: read them in place.
    if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(size)))
      return {};
    return samples;
  }
  std::vector<std::uint8_t> bytes(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return {};
  convertPcm(bytes.data(), wav.bits, samples);
  return samples;
}

AudioClip decodeWav(std::span<const std::uint8_t> bytes, std::string_view displayName) {
  const WavPcm wav = inspectWav(bytes, displayName);
  return AudioClip(std::filesystem::path(displayName).stem().string(), wav.sampleRate, wav.channels,
                   wavSamples(bytes, wav));
}

}  // namespace platform
