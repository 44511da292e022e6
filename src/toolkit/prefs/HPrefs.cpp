/*
 * Reads and changes the three static maps that HPrefsSerialization owns and writes to disk. The
 * maps are independent: after SetInt on a key, GetFloat on the same key still gives 0 unless a
 * float was stored too.
 */
#include "toolkit/prefs/HPrefs.h"

#include "toolkit/prefs/HPrefsSerialization.h"

namespace HomeTools::HPrefs {

namespace {
using S = HPrefsSerialization;

template <class Map>
typename Map::mapped_type valueOr(const Map& map, const std::string& key,
                                  typename Map::mapped_type fallback) {
  // find is used rather than operator[], which would insert the missing key and so make HasKey
  // true and put it in the next save.
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

bool HPrefs::HasKey(const std::string& key) {
  return S::stringData.contains(key) || S::intData.contains(key) || S::floatData.contains(key);
}

std::int32_t HPrefs::GetInt(const std::string& key) {
  return valueOr(S::intData, key, 0);
}

float HPrefs::GetFloat(const std::string& key) {
  return valueOr(S::floatData, key, 0.f);
}

std::string HPrefs::GetString(const std::string& key) {
  return valueOr(S::stringData, key, std::string());
}

void HPrefs::SetInt(const std::string& key, std::int32_t value) {
  S::intData[key] = value;
}

void HPrefs::SetFloat(const std::string& key, float value) {
  S::floatData[key] = value;
}

void HPrefs::SetString(const std::string& key, const std::string& value) {
  S::stringData[key] = value;
}

void HPrefs::DeleteKey(const std::string& key) {
  S::stringData.erase(key);
  S::intData.erase(key);
  S::floatData.erase(key);
}

void HPrefs::DeleteAll() {
  S::stringData.clear();
  S::intData.clear();
  S::floatData.clear();
  // Saved after the clearing, so the file now holds three empty maps and a later load does not
  // bring old values back.
  S::SaveDataToFile("default", "default");
}

}  // namespace HomeTools::HPrefs
