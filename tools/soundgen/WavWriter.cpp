/*
 * Encodes samples into a complete WAV image in memory, then puts it on disk. write() calls
 * encode() first, so a sound that is too long throws before a directory or file is touched. The
 * put helpers append integers low byte first, as RIFF requires, whatever the byte order of the
 * host.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}
}  // namespace

std::vector<std::uint8_t> WavWriter::encode(const Samples& samples) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBytesPerSample = 2;
  // Keeps the 44 header bytes plus the data within a 32-bit size.
  if (samples.size() > (0xFFFFFFFFu - 44) / kBytesPerSample) {
    throw std::runtime_error("sound too long for a WAV file");
  }
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, kChannels);
  put32(out, kSampleRate);
  put32(out, kSampleRate * kChannels * kBytesPerSample);
  put16(out, kChannels * kBytesPerSample);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (double s : samples) {
    // Full scale is 32767 both ways, so -1 gives -32767 and -32768 is never produced.
    const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    put16(out,
          static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
  }
  return out;
}

void WavWriter::write(const std::string& path, const Samples& samples) {
  const std::vector<std::uint8_t> bytes = encode(samples);
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  const std::filesystem::path temporary = target.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a late write error such as a
    // full disk.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, target);
}

}  // namespace soundgen
