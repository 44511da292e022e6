// Floating-point std::from_chars / std::to_chars (plain forms) on top of the C library, for a
// libc++ that declares but lacks them. Included by the <charconv> shim only.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace shardline_charconv {

// Length of the longest prefix of [first, last) that the plain from_chars form accepts, or 0.
inline std::size_t scanFloat(const char* first, const char* last) {
  const char* p = first;
  // Only a minus is skipped here. A leading plus or space reaches the digit test, fails it and
  // gives 0, though strtod itself would accept both.
  if (p != last && *p == '-') ++p;
  // Folds the input only, so word must be given in lower case. The length test keeps every read
  // before last.
  auto lowerIs = [&](const char* at, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - at) < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      char c = at[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  };
  // The longer word must be tried first, or "infinity" would match "inf" and leave "inity" unread.
  if (lowerIs(p, "infinity")) return static_cast<std::size_t>(p + 8 - first);
  if (lowerIs(p, "inf")) return static_cast<std::size_t>(p + 3 - first);
  if (lowerIs(p, "nan")) return static_cast<std::size_t>(p + 3 - first);
  const char* digits = p;
  while (p != last && *p >= '0' && *p <= '9') ++p;
  // One digit on either side of the point is enough: "5." and ".5" pass, while "." and "-" give 0.
  bool any = p != digits;
  if (p != last && *p == '.') {
    const char* frac = ++p;
    while (p != last && *p >= '0' && *p <= '9') ++p;
    any = any || p != frac;
  }
  if (!any) return 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    // Looks ahead with e and moves p only once an exponent digit is found.
    const char* e = p + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    const char* expDigits = e;
    while (e != last && *e >= '0' && *e <= '9') ++e;
    if (e != expDigits) p = e;  // "1e" reads as 1, leaving the "e"
  }
  return static_cast<std::size_t>(p - first);
}

// scanFloat decides how much text belongs to the number, and the C library converts just that
// part. An empty range or no number returns first; a range error returns the end of the number.
template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
  const std::size_t n = scanFloat(first, last);
  if (n == 0) return {first, std::errc::invalid_argument};
  // The copy adds the terminator strtod needs and hides what follows the prefix: "0x10" is passed
  // as "0", so it is not read as hexadecimal.
  const std::string text(first, n);
  // The C library sets errno on a range error but does not clear it on success, so an old ERANGE
  // would be mistaken for a new one.
  errno = 0;
  char* end = nullptr;
  T v;
  if constexpr (std::is_same_v<T, float>) {
    v = std::strtof(text.c_str(), &end);
  } else {
    v = std::strtod(text.c_str(), &end);
  }
  // ERANGE alone is not enough, since it may also come with a tiny nonzero result, which is kept.
  // A written "inf" sets no ERANGE and is stored.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) {
    // Overflow, or underflow to zero: reported, and the value is left alone.
    return {first + n, std::errc::result_out_of_range};
  }
  value = v;
  return {first + n, std::errc()};
}

template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
  std::string out;
  if (std::isnan(value)) {
    out = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    out = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    out = std::signbit(value) ? "-0" : "0";
  } else {
    // The fewest significant digits that read back to the same value.
    constexpr int maxDigits = std::is_same_v<T, float> ? 9 : 17;
    char sci[64];
    int digits = 1;
    // NaN must be handled before this loop, as it never equals itself and would never break out.
    for (; digits <= maxDigits; ++digits) {
      std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
      T back;
      // Reads back in T: 0.1f matches at "1e-01", but as a double it would need more digits.
      if constexpr (std::is_same_v<T, float>) {
        back = std::strtof(sci, nullptr);
      } else {
        back = std::strtod(sci, nullptr);
      }
      if (back == value) break;
    }
    // sci is "[-]d[.ddd]e(+|-)XX": split into sign, digit string and decimal exponent.
    std::string s(sci);
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    const std::size_t ePos = s.find('e');
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string mantissa = s.substr(0, ePos);
    std::string ds;
    for (char c : mantissa)
      if (c != '.') ds += c;
    while (ds.size() > 1 && ds.back() == '0') ds.pop_back();

    std::string scientific = ds.substr(0, 1);
    if (ds.size() > 1) scientific += "." + ds.substr(1);
    char expText[16];
    std::snprintf(expText, sizeof expText, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    scientific += expText;

    std::string fixed;
    // For 1500, ds is "15" and pointAt 4, giving "1500"; 12.5 has "125" and 2; 0.0015 has "15" and
    // -2, giving "0.0015".
    const int pointAt = exponent + 1;  // digits before the decimal point
    if (pointAt <= 0) {
      fixed = "0." + std::string(static_cast<std::size_t>(-pointAt), '0') + ds;
    } else if (static_cast<std::size_t>(pointAt) >= ds.size()) {
      fixed = ds + std::string(static_cast<std::size_t>(pointAt) - ds.size(), '0');
    } else {
      fixed = ds.substr(0, static_cast<std::size_t>(pointAt)) + "." +
              ds.substr(static_cast<std::size_t>(pointAt));
    }
    // A tie goes to fixed: 10000 stays as it is against "1e+04", but 100000 becomes "1e+05".
    out = (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
  }
  // Checked before copying, so a short buffer is left untouched. No terminator is written.
  if (static_cast<std::size_t>(last - first) < out.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc()};
}

}  // namespace shardline_charconv

namespace std {
// T is deduced from value, so a float is converted by strtof directly and not rounded twice
// through double.
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return shardline_charconv::fromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return shardline_charconv::fromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return shardline_charconv::toChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return shardline_charconv::toChars(first, last, value);
}
}  // namespace std
