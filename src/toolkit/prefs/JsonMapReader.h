#pragma once
// Reads one piece of the stored key-value file: a JSON object whose members all hold values of
// one kind (text, 32-bit integer or 32-bit float), or null for an empty map. Anything else (other
// JSON, nested values, numbers the kind cannot hold) throws std::runtime_error saying what.
// A streaming reader: deeply nested input is rejected at its second level, never recursed into.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace HomeTools::HPrefs {

class JsonMapReader {
 public:
  static std::map<std::string, std::string> readStrings(std::string_view json);
  static std::map<std::string, std::int32_t> readInts(std::string_view json);
  // Float members are read from their text straight to the nearest 32-bit float (no rounding
  // through a double), so what the writer wrote reads back bit for bit.
  static std::map<std::string, float> readFloats(std::string_view json);
};

}  // namespace HomeTools::HPrefs
