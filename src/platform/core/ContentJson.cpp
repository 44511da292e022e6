/*
 * Parses content text into JSON values and turns bad input into a ContentError that says where it
 * is. readContentJson loads a file and hands its text to parseContentJson, which lets the
 * library's event parser drive BoundedBuilder. A handler that returns false stops the parse, and
 * the fault it recorded decides how the position is worked out. jsonPreview is separate: it
 * shortens a value for use in messages.
 */
#include "platform/core/ContentJson.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/ContentError.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Messages quote at most this much of what the parser read.
constexpr std::size_t kMessageLimit = 160;

// Lines and columns count from 1, and columns count bytes. In "ab", newline, "cd", offset 4 (the
// d) gives 2:2. An offset past the end is clamped.
std::string lineAndColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  int line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

// The offset of the bracket that opens level kMaxContentDepth + 1 (text.size() if none).
std::size_t tooDeepAt(std::string_view text) {
  // Scans the text again because the builder's start events carry no offset. Brackets inside
  // strings must not count.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxContentDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

std::string bounded(std::string text) {
  // The dots count towards the limit: 157 bytes are kept and 3 added.
  if (text.size() > kMessageLimit) text = text.substr(0, kMessageLimit - 3) + "...";
  return text;
}

// Builds the value like the library's own parser, with the checks above. Every value on the
// stack is the last one added to its parent, so the pointers stay valid while it is open.
class BoundedBuilder {
 public:
  // Only Syntax and Range come with a position from the parser; the other faults leave position_
  // at 0.
  enum class Fault { None, Syntax, Range, Depth, DuplicateKey };

  bool null() { return put(nullptr); }
  bool boolean(bool v) { return put(v); }
  bool number_integer(Json::number_integer_t v) { return put(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return put(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return put(v); }
  bool string(Json::string_t& v) { return put(std::move(v)); }
  bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(Json::string_t& k) {
    // Checked when the key arrives, before its value could overwrite the earlier one in place().
    if (stack_.back()->contains(k)) {
      fault_ = Fault::DuplicateKey;
      message_ = "the key \"" + bounded(k) + "\" appears twice in " + path();
      return false;
    }
    key_ = std::move(k);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    position_ = position;
    // 406 is the library's id for a number too large to store, such as 1e999.
    if (e.id == 406) {
      fault_ = Fault::Range;
      message_ = "number out of range";
    } else {
      fault_ = Fault::Syntax;
      std::string what = e.what();
      // Drops the bracketed exception name that the library puts in front of its text.
      const auto at = what.find("parse error");
      message_ = "JSON syntax error: " + bounded(at == std::string::npos ? what : what.substr(at));
    }
    return false;
  }

  Fault fault() const { return fault_; }
  const std::string& message() const { return message_; }
  std::size_t position() const { return position_; }
  Json& root() { return root_; }

 private:
  bool put(Json&& v) {
    place(std::move(v));
    return true;
  }
  // Returns the address of the stored value, not of v, since open() keeps it on the stack to
  // receive children.
  Json* place(Json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    Json& slot = parent[key_];
    slot = std::move(v);
    return &slot;
  }
  bool open(Json&& v) {
    // The stack holds one entry per open level, so a full stack means this bracket would go one
    // too deep.
    if (stack_.size() >= static_cast<std::size_t>(kMaxContentDepth)) {
      fault_ = Fault::Depth;
      message_ =
          "lists and objects nest deeper than " + std::to_string(kMaxContentDepth) + " levels";
      return false;
    }
    // The label must be taken before place() adds the value: a list that already holds 2 items
    // gives "[2]", the index of the new one.
    labels_.push_back(stack_.empty() ? std::string()
                      : stack_.back()->is_array()
                          ? "[" + std::to_string(stack_.back()->size()) + "]"
                          : "." + bounded(key_));
    stack_.push_back(place(std::move(v)));
    return true;
  }
  bool close() {
    stack_.pop_back();
    labels_.pop_back();
    return true;
  }
  // Joins the labels of the open levels: "", ".objects" and "[2]" become 'objects[2]'. The root's
  // label is empty, so a fault directly in it gets the worded form.
  std::string path() const {
    std::string p;
    for (const std::string& label : labels_) p += label;
    if (p.size() > 1 && p[0] == '.') p.erase(0, 1);
    return p.empty() ? "the top-level object" : "'" + bounded(p) + "'";
  }

  Json root_;
  std::vector<Json*> stack_;
  std::vector<std::string> labels_;
  std::string key_;
  Fault fault_ = Fault::None;
  std::string message_;
  std::size_t position_ = 0;
};

}  // namespace

Json parseContentJson(std::string_view text, const std::string& where) {
  BoundedBuilder builder;
  if (Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json,
                      /*strict=*/true)) {
    return std::move(builder.root());
  }
  switch (builder.fault()) {
    case BoundedBuilder::Fault::Depth:
      throw ContentError(where + ":" + lineAndColumn(text, tooDeepAt(text)) + ": " +
                         builder.message());
    // Has no line and column; the message carries the path to the enclosing object instead.
    case BoundedBuilder::Fault::DuplicateKey:
      throw ContentError(where + ": " + builder.message());
    default: {
      // The library reports the offset just past the character it stopped at.
      const std::size_t at = builder.position() == 0 ? 0 : builder.position() - 1;
      throw ContentError(where + ":" + lineAndColumn(text, at) + ": " + builder.message());
    }
  }
}

Json readContentJson(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are on disk, so offsets count the same bytes.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": cannot open the file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw ContentError(file.string() + ": cannot read the file");
  return parseContentJson(buffer.str(), file.string());
}

// Lists and objects are only counted, which keeps large ones out of messages. The limit applies to
// a string's bytes before quoting: with limit 4, abcdef becomes "abcd"... with the dots outside
// the quotes.
std::string jsonPreview(const Json& value, std::size_t limit) {
  if (value.is_array()) {
    return value.empty() ? "[]" : "a list of " + std::to_string(value.size()) + " items";
  }
  if (value.is_object()) {
    return value.empty() ? "{}" : "an object of " + std::to_string(value.size()) + " keys";
  }
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s.size() > limit) {
      // The cut can split a UTF-8 character; the replace handler substitutes the broken bytes
      // where the default one would throw.
      return Json(s.substr(0, limit)).dump(-1, ' ', false, Json::error_handler_t::replace) + "...";
    }
  }
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
