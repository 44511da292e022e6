#pragma once

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace soundgen {

// Typed, checked access to the fields of one JSON object of a recipe. Every failure throws a
// RecipeError naming the file and the full path of the field. The fields read are remembered,
// so finish() can reject the ones nobody asked for: a misspelt "cutof" is an error, not a
// silently ignored value.
class JsonFields {
 public:
  // `value` must outlive this object (it is a part of the parsed recipe document).
  JsonFields(const nlohmann::json& value, std::string path, std::string file);

  bool has(const std::string& key) const;

  double number(const std::string& key, double fallback, double min, double max) const;
  double requiredNumber(const std::string& key, double min, double max) const;
  long long integer(const std::string& key, long long fallback, long long min, long long max) const;
  long long requiredInteger(const std::string& key, long long min, long long max) const;
  bool flag(const std::string& key, bool fallback) const;
  std::string text(const std::string& key, const std::string& fallback) const;
  std::string requiredText(const std::string& key) const;
  // One of `options`; `fallback` when the field is missing.
  std::string choice(const std::string& key, const std::string& fallback,
                     std::initializer_list<const char*> options) const;
  // A [low, high] pair with min <= low <= high <= max.
  std::pair<double, double> range(const std::string& key, double min, double max) const;
  // Text given either as one string or as an array of strings (joined by spaces).
  std::string joinedText(const std::string& key) const;

  JsonFields object(const std::string& key) const;
  std::vector<JsonFields> objects(const std::string& key) const;
  // The members of an object field, for maps such as the instruments of a song.
  std::vector<std::pair<std::string, JsonFields>> members(const std::string& key) const;

  // Throws for any field of this object that was never read ("comment" is always allowed).
  void finish() const;

  [[noreturn]] void fail(const std::string& key, const std::string& problem) const;
  std::string pathOf(const std::string& key) const;
  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }

 private:
  const nlohmann::json& field(const std::string& key) const;

  const nlohmann::json* value_;
  std::string path_;
  std::string file_;
  std::shared_ptr<std::set<std::string>> read_;
};

}  // namespace soundgen
