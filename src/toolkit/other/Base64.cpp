/*
 * Encodes three bytes at a time into four characters of six bits each, and decodes through a table
 * that gives each byte value its six bits or a negative class for padding, white space or anything
 * else. The decoder is strict: the first character out of place makes the whole result empty.
 */
#include "toolkit/other/Base64.h"

#include <array>
#include <cstdint>

namespace HomeTools::Other {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kPad = -2;
constexpr int kSpace = -3;
constexpr int kBad = -1;

constexpr std::array<int, 256> makeTable() {
  std::array<int, 256> t{};
  // Unlisted characters must start as kBad, because 0 is a real value, that of 'A'.
  for (int& v : t) v = kBad;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
  t['='] = kPad;
  for (unsigned char c : {' ', '\t', '\r', '\n', '\f', '\v'}) t[c] = kSpace;
  return t;
}
constexpr std::array<int, 256> kTable = makeTable();

}  // namespace

std::string Base64::encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // "Man" becomes 0x4D616E, which splits into 19, 22, 5 and 46, giving "TWFu". The casts keep
    // bytes above 127 from being sign-extended over their neighbours.
    const std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 |
                            static_cast<unsigned char>(bytes[i + 1]) << 8 |
                            static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    // Missing bytes count as zero bits: "M" alone gives 19 and 16, so "TQ==", and "Ma" gives
    // "TWE=".
    out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64::decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  int group[4];
  int filled = 0;
  int pads = 0;
  bool ended = false;  // a group with padding closed the text
  for (const char ch : text) {
    const int v = kTable[static_cast<unsigned char>(ch)];
    if (v == kSpace) continue;
    // Once a padded group has closed the text, only white space may follow.
    if (v == kBad || ended) return std::nullopt;
    if (v == kPad) {
      // Padding fills the third and fourth place only.
      if (filled < 2) return std::nullopt;
      ++pads;
    } else if (pads > 0) {
      return std::nullopt;
    }
    // A pad fills its place with zero bits; pads then tells how many output bytes to drop, so
    // "TQ==" yields one byte.
    group[filled++] = v == kPad ? 0 : v;
    if (filled < 4) continue;
    const std::uint32_t bits =
        static_cast<std::uint32_t>(group[0]) << 18 | static_cast<std::uint32_t>(group[1]) << 12 |
        static_cast<std::uint32_t>(group[2]) << 6 | static_cast<std::uint32_t>(group[3]);
    out += static_cast<char>(bits >> 16 & 0xff);
    if (pads < 2) out += static_cast<char>(bits >> 8 & 0xff);
    if (pads < 1) out += static_cast<char>(bits & 0xff);
    filled = 0;
    if (pads > 0) ended = true;
  }
  // A partial group such as "TWF" is refused, while empty text decodes to an empty string.
  if (filled != 0) return std::nullopt;
  return out;
}

}  // namespace HomeTools::Other
