// The standard-library pieces the web build supplies itself (web/include: <coroutine>,
// floating-point from_chars/to_chars, bit_cast). Natively these run against the real library,
// so the same expectations pin the shims to the standard behaviour.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Checks number formatting and parsing by exact text, consumed length, error code and what happens
// to the output variable, then bit casts and a coroutine resumed by hand. The formatting tests for
// whole values go through one helper that turns a number into a string, and the round-trip test
// feeds that string back to the parser and compares bits. The tests share no state, so their order
// does not matter.
template <class T>
std::string shortest(T v) {
  // Ample room: the longest shortest-form double takes 24 characters. to_chars writes no
  // terminating NUL, so the string is built from the range up to end.
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  EXPECT_EQ(ec, std::errc());
  return std::string(buf, end);
}

TEST(LanguageShims, ToCharsWritesTheShortestTextFixedOrScientific) {
  struct Case {
    float value;
    const char* text;
  };
  // The shorter notation wins and a tie goes to fixed: 0.0001 has 6 characters against 5 for
  // 1e-04, so it turns scientific, while 0.001 and 1e-03 both have 5 and it stays fixed. An
  // exponent has at least two digits, and negative zero keeps its sign.
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.0f, "1"},
      {-2.5f, "-2.5"},
      {100.0f, "100"},
      {1e10f, "1e+10"},
      {123456.0f, "123456"},
      {0.0001f, "1e-04"},
      {0.001f, "0.001"},
      {3.4028235e38f, "3.4028235e+38"},
      {1.17549435e-38f, "1.1754944e-38"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {16777216.0f, "16777216"},
  };
  for (const Case& c : cases) EXPECT_EQ(shortest(c.value), c.text) << c.text;
  EXPECT_EQ(shortest(0.1), "0.1");
  EXPECT_EQ(shortest(1.0 / 3.0), "0.3333333333333333");
  EXPECT_EQ(shortest(1e100), "1e+100");
  EXPECT_EQ(shortest(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(shortest(-std::numeric_limits<double>::infinity()), "-inf");
}

// Starts at the smallest subnormal and stops below 0x7f800000, the pattern of infinity. The stride
// gives about 28,700 positive floats, and ASSERT ends the test at the first bad one.
TEST(LanguageShims, ToCharsRoundTripsEveryFloatItWrites) {
  // A spread of bit patterns over the whole range, normal and subnormal.
  for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 0x00012345u) {
    const float f = std::bit_cast<float>(bits);
    const std::string text = shortest(f);
    float back = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(ec, std::errc()) << text;
    ASSERT_EQ(end, text.data() + text.size()) << text;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), bits) << text;
  }
}

TEST(LanguageShims, ToCharsReportsAShortBuffer) {
  // 0.125 needs five characters, so three cannot hold it. On this error end is the end of the
  // buffer, and the buffer's contents are not to be relied on.
  char buf[3];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, 0.125f);
  EXPECT_EQ(ec, std::errc::value_too_large);
  EXPECT_EQ(end, buf + sizeof buf);
}

TEST(LanguageShims, FromCharsReadsThePlainFormAndStopsWhereItEnds) {
  struct Case {
    std::string_view text;
    double value;
    std::size_t used;  // characters consumed; 0 = invalid_argument
  };
  // An exponent counts only if digits follow it, so "1e+" reads as 1 and uses one character. A
  // leading plus or space is refused, and a lone dot or sign is no number.
  const Case cases[] = {
      {"1.5", 1.5, 3}, {"-0.25", -0.25, 5},
      {"3e2", 300, 3}, {"2E-1", 0.2, 4},
      {".5", 0.5, 2},  {"5.", 5, 2},
      {"7x", 7, 1},    {"1e", 1, 1},
      {"1e+", 1, 1},   {"12.5e3rest", 12500, 6},
      {"+1", 0, 0},    {" 1", 0, 0},
      {"", 0, 0},      {"-", 0, 0},
      {".", 0, 0},     {"e5", 0, 0},
  };
  for (const Case& c : cases) {
    // A marker that no case expects, so an unwanted write on failure shows.
    double v = -99;
    const auto [end, ec] = std::from_chars(c.text.data(), c.text.data() + c.text.size(), v);
    if (c.used == 0) {
      EXPECT_EQ(ec, std::errc::invalid_argument) << c.text;
      EXPECT_EQ(end, c.text.data()) << c.text;
      EXPECT_EQ(v, -99) << "value untouched on error: " << c.text;
    } else {
      EXPECT_EQ(ec, std::errc()) << c.text;
      EXPECT_EQ(static_cast<std::size_t>(end - c.text.data()), c.used) << c.text;
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(LanguageShims, FromCharsReadsInfinityAndNan) {
  const std::string_view texts[] = {"inf", "-INF", "infinity", "nan", "NaN"};
  for (std::string_view t : texts) {
    float f = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), f);
    EXPECT_EQ(ec, std::errc()) << t;
    // Guards against stopping early: "infinity" must be used up whole, not just its first three
    // letters.
    EXPECT_EQ(end, t.data() + t.size()) << t;
    EXPECT_TRUE(std::isinf(f) || std::isnan(f)) << t;
  }
}

TEST(LanguageShims, FromCharsReportsOutOfRangeAndKeepsTheValue) {
  // 1e39 is above the largest float, about 3.4e38, and 1e-50 is below the smallest subnormal,
  // about 1.4e-45. The text is still consumed to its end, unlike with invalid input.
  for (std::string_view t : {"1e39", "-1e39", "1e-50"}) {
    float f = 4;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), f);
    EXPECT_EQ(ec, std::errc::result_out_of_range) << t;
    EXPECT_EQ(end, t.data() + t.size()) << t;
    EXPECT_EQ(f, 4) << t;
  }
  double d = 4;
  const std::string_view big = "1e400";
  EXPECT_EQ(std::from_chars(big.data(), big.data() + big.size(), d).ec,
            std::errc::result_out_of_range);
  EXPECT_EQ(d, 4);
}

TEST(LanguageShims, BitCastKeepsTheBits) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(1.0f), 0x3f800000u);
  EXPECT_EQ(std::bit_cast<float>(0xbf000000u), -0.5f);
  // Negative zero equals zero in a comparison, so only its bits show the sign.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(-0.0), 0x8000000000000000ull);
  static_assert(std::bit_cast<std::uint32_t>(2.0f) == 0x40000000u,
                "usable in constant expressions");
}

// A coroutine through the standard names: suspends at start and at each yield point.
struct Counter {
  // The compiler finds this type by name and drives the coroutine through it; the value of each
  // co_yield is left here for the caller to read.
  struct promise_type {
    int value = 0;
    Counter get_return_object() {
      return Counter{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Suspending at the end keeps the frame alive, so done() may still be asked; the frame is then
    // freed by destroy() in the destructor.
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(int v) {
      value = v;
      return {};
    }
    void return_void() {}
    // Rethrows, so an exception in the body comes out of the resume() call.
    void unhandled_exception() { throw; }
  };
  std::coroutine_handle<promise_type> handle;
  ~Counter() {
    if (handle) handle.destroy();
  }
};

Counter countTo(int n) {
  for (int i = 1; i <= n; ++i) co_yield i;
}

TEST(LanguageShims, CoroutinesSuspendAndResumeThroughTheStandardNames) {
  Counter c = countTo(3);
  int seen = 0;
  while (true) {
    c.handle.resume();
    // Tested before the value is read: the fourth resume runs off the end of the loop without
    // yielding, and the promise would still hold 3.
    if (c.handle.done()) break;
    EXPECT_EQ(c.handle.promise().value, ++seen);
  }
  EXPECT_EQ(seen, 3);
  std::coroutine_handle<> noop = std::noop_coroutine();
  noop.resume();  // does nothing, and is never done
  EXPECT_FALSE(noop.done());
}

}  // namespace
