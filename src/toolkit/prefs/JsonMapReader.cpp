/*
 * Turns one JSON object into a typed map by streaming it through a SAX handler, without building a
 * document tree. The three public readers share one template that runs the parser over a local
 * map; the value type, picked at compile time, decides which parser events are accepted. The first
 * event refused stops the parse, and its message becomes the text of the thrown
 * std::runtime_error, so a caller gets a complete map or none.
 */
#include "toolkit/prefs/JsonMapReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace HomeTools::HPrefs {

namespace {

using Json = nlohmann::json;

// Collects the members of a flat object into `out`; records the first problem and stops there.
template <class V>
class MapSax : public nlohmann::json_sax<Json> {
 public:
  explicit MapSax(std::map<std::string, V>& out) : out_(out) {}

  const std::string& problem() const { return problem_; }

  bool null() override {
    if (depth_ == 0) return true;  // "null": no map, read as an empty one
    return fail("member '" + key_ + "' is null");
  }
  bool boolean(bool) override { return wrongValue("true or false"); }
  bool number_integer(number_integer_t v) override { return wholeNumber(v); }
  bool number_unsigned(number_unsigned_t v) override { return wholeNumber(v); }
  bool number_float(number_float_t, const string_t& text) override {
    if (depth_ == 0) return notAnObject();
    if constexpr (std::is_same_v<V, float>) {
      float f = 0;
      const char* end = text.data() + text.size();
      const auto [ptr, ec] = std::from_chars(text.data(), end, f);
      // The whole token must convert: 1e39 makes from_chars report a range error, which is refused
      // instead of storing an infinity.
      if (ec != std::errc() || ptr != end || !std::isfinite(f))
        return fail("member '" + key_ + "' is out of the 32-bit float range");
      out_[key_] = f;
      return true;
    } else {
      return wrongValue("a number with a fraction or exponent");
    }
  }
  bool string(string_t& s) override {
    if (depth_ == 0) return notAnObject();
    if constexpr (std::is_same_v<V, std::string>) {
      // Assignment lets the last of several equal keys win.
      out_[key_] = s;
      return true;
    } else {
      return wrongValue("a string");
    }
  }
  bool binary(binary_t&) override { return wrongValue("binary data"); }
  bool start_object(std::size_t) override {
    if (depth_ > 0) return wrongValue("an object");
    depth_ = 1;
    return true;
  }
  bool key(string_t& k) override {
    key_ = k;
    return true;
  }
  bool end_object() override {
    depth_ = 0;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return notAnObject();
    return wrongValue("a list");
  }
  // Not reached, as start_array refuses every list, but json_sax declares it pure virtual.
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    return fail(error.what());
  }

 private:
  // A number without fraction or exponent, signed or not.
  template <class N>
  bool wholeNumber(N v) {
    if (depth_ == 0) return notAnObject();
    if constexpr (std::is_same_v<V, std::int32_t>) {
      // Compares by value whatever the sign of N, so 2147483648 is refused before the cast could
      // wrap it.
      if (!std::in_range<std::int32_t>(v))
        return fail("member '" + key_ + "' is out of the 32-bit integer range");
      out_[key_] = static_cast<std::int32_t>(v);
      return true;
    } else if constexpr (std::is_same_v<V, float>) {
      // Large whole numbers round to a representable float: 16777217 is stored as 16777216.
      out_[key_] = static_cast<float>(v);
      return true;
    } else {
      return wrongValue("a number");
    }
  }
  // Returning false is what tells the parser to stop; handlers pass it straight on.
  bool fail(std::string what) {
    if (problem_.empty()) problem_ = std::move(what);
    return false;
  }
  bool notAnObject() { return fail("not a JSON object"); }
  bool wrongValue(const char* what) {
    if (depth_ == 0) return notAnObject();
    return fail("member '" + key_ + "' holds " + what);
  }

  std::map<std::string, V>& out_;
  std::string key_;
  std::string problem_;
  // 0 outside the object, 1 inside it; a value arriving at 0 is therefore the top-level one.
  int depth_ = 0;
};

template <class V>
std::map<std::string, V> read(std::string_view json) {
  // Must outlive the handler, which holds a reference to it; members read before a failure are
  // dropped with it.
  std::map<std::string, V> out;
  MapSax<V> sax(out);
  if (!Json::sax_parse(json.begin(), json.end(), &sax)) {
    throw std::runtime_error(sax.problem().empty() ? "not valid JSON" : sax.problem());
  }
  return out;
}

}  // namespace

std::map<std::string, std::string> JsonMapReader::readStrings(std::string_view json) {
  return read<std::string>(json);
}

std::map<std::string, std::int32_t> JsonMapReader::readInts(std::string_view json) {
  return read<std::int32_t>(json);
}

std::map<std::string, float> JsonMapReader::readFloats(std::string_view json) {
  return read<float>(json);
}

}  // namespace HomeTools::HPrefs
