#pragma once
// The toolkit's key-value store: text, integer and float values in three separate name spaces
// (one key may hold a value in each). Everything acts on memory only, except DeleteAll, which
// also saves the default file at once; HPrefsApplicationLooker loads and saves at life events.

#include <cstdint>
#include <string>

namespace HomeTools::HPrefs {

class HPrefs {
 public:
  static bool HasKey(const std::string& key);            // in any of the three maps
  static std::int32_t GetInt(const std::string& key);    // 0 if absent
  static float GetFloat(const std::string& key);         // 0 if absent
  static std::string GetString(const std::string& key);  // "" if absent
  static void SetInt(const std::string& key, std::int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);  // from every map that holds it
  // Empties all three maps and saves the default file (file system errors throw).
  static void DeleteAll();
};

}  // namespace HomeTools::HPrefs
