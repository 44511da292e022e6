/*
 * Reads a recipe's JSON object field by field, checking type and range. Each typed getter goes
 * through field(), which notes the key as read and fails if it is missing; getters with a fallback
 * note the key themselves and look it up only when present. object(), objects() and members() wrap
 * nested objects with a longer path, so errors name the exact place. Call finish() after the last
 * read, once for each wrapped object, as each keeps its own record.
 */
#include "JsonFields.h"

#include <cmath>
#include <sstream>

#include "RecipeError.h"

namespace soundgen {

namespace {
// Stream output drops trailing zeros: 0.5 prints as 0.5, where std::to_string gives 0.500000.
std::string show(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
}  // namespace

// Copies share one record of read keys, so a field read through a copy also counts for finish() on
// the original.
JsonFields::JsonFields(const nlohmann::json& value, std::string path, std::string file)
    : value_(&value),
      path_(std::move(path)),
      file_(std::move(file)),
      read_(std::make_shared<std::set<std::string>>()) {
  if (!value.is_object()) throw RecipeError(file_, path_, "must be an object");
}

// With an empty path the key stands alone, without a leading dot.
std::string JsonFields::pathOf(const std::string& key) const {
  return path_.empty() ? key : path_ + "." + key;
}

// An empty key blames the object itself.
void JsonFields::fail(const std::string& key, const std::string& problem) const {
  throw RecipeError(file_, key.empty() ? path_ : pathOf(key), problem);
}

// Does not mark the key as read, so asking has() alone leaves it unknown to finish().
bool JsonFields::has(const std::string& key) const {
  return value_->contains(key);
}

const nlohmann::json& JsonFields::field(const std::string& key) const {
  read_->insert(key);
  auto it = value_->find(key);
  if (it == value_->end()) fail(key, "is missing");
  return *it;
}

double JsonFields::requiredNumber(const std::string& key, double min, double max) const {
  const auto& v = field(key);
  if (!v.is_number()) fail(key, "must be a number");
  const double d = v.get<double>();
  // NaN would slip past both comparisons, hence the separate finite test.
  if (!std::isfinite(d) || d < min || d > max)
    fail(key, show(d) + " is outside " + show(min) + " .. " + show(max));
  return d;
}

double JsonFields::number(const std::string& key, double fallback, double min, double max) const {
  read_->insert(key);
  // The fallback is not checked against the range.
  return has(key) ? requiredNumber(key, min, max) : fallback;
}

long long JsonFields::requiredInteger(const std::string& key, long long min, long long max) const {
  const auto& v = field(key);
  if (!v.is_number_integer()) fail(key, "must be a whole number");
  // Seeds may use the whole unsigned range, so read unsigned values without wrapping.
  if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(max))
    fail(key, "is larger than " + std::to_string(max));
  const long long i = v.get<long long>();
  if (i < min || i > max)
    fail(key,
         std::to_string(i) + " is outside " + std::to_string(min) + " .. " + std::to_string(max));
  return i;
}

long long JsonFields::integer(const std::string& key, long long fallback, long long min,
                              long long max) const {
  read_->insert(key);
  return has(key) ? requiredInteger(key, min, max) : fallback;
}

bool JsonFields::flag(const std::string& key, bool fallback) const {
  read_->insert(key);
  if (!has(key)) return fallback;
  const auto& v = field(key);
  if (!v.is_boolean()) fail(key, "must be true or false");
  return v.get<bool>();
}

std::string JsonFields::requiredText(const std::string& key) const {
  const auto& v = field(key);
  if (!v.is_string()) fail(key, "must be a string");
  return v.get<std::string>();
}

std::string JsonFields::text(const std::string& key, const std::string& fallback) const {
  read_->insert(key);
  return has(key) ? requiredText(key) : fallback;
}

// The fallback is compared as well, so it must be one of the options.
std::string JsonFields::choice(const std::string& key, const std::string& fallback,
                               std::initializer_list<const char*> options) const {
  const std::string value = text(key, fallback);
  std::string list;
  for (const char* o : options) {
    if (value == o) return value;
    list += list.empty() ? std::string("\"") + o + "\"" : std::string(", \"") + o + "\"";
  }
  fail(key, "\"" + value + "\" is not one of " + list);
}

std::pair<double, double> JsonFields::range(const std::string& key, double min, double max) const {
  const auto& v = field(key);
  // The type and size are tested before v[0] and v[1] are touched.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    fail(key, "must be a pair of numbers [low, high]");
  const double low = v[0].get<double>();
  const double high = v[1].get<double>();
  if (!std::isfinite(low) || !std::isfinite(high) || low < min || high > max || low > high)
    fail(key, "[" + show(low) + ", " + show(high) + "] must lie within " + show(min) + " .. " +
                  show(max) + " with low <= high");
  return {low, high};
}

std::string JsonFields::joinedText(const std::string& key) const {
  const auto& v = field(key);
  if (v.is_string()) return v.get<std::string>();
  if (!v.is_array()) fail(key, "must be a string or an array of strings");
  std::string all;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) fail(key + "[" + std::to_string(i) + "]", "must be a string");
    all += v[i].get<std::string>();
    // The last piece gets a space too: ["a", "b"] gives "a b ".
    all += ' ';
  }
  return all;
}

JsonFields JsonFields::object(const std::string& key) const {
  const auto& v = field(key);
  if (!v.is_object()) fail(key, "must be an object");
  return JsonFields(v, pathOf(key), file_);
}

std::vector<JsonFields> JsonFields::objects(const std::string& key) const {
  const auto& v = field(key);
  if (!v.is_array()) fail(key, "must be an array of objects");
  std::vector<JsonFields> list;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string item = pathOf(key) + "[" + std::to_string(i) + "]";
    // Thrown directly because item is already a full path, which fail() would prefix again.
    if (!v[i].is_object()) throw RecipeError(file_, item, "must be an object");
    list.emplace_back(v[i], item, file_);
  }
  return list;
}

std::vector<std::pair<std::string, JsonFields>> JsonFields::members(const std::string& key) const {
  const auto& v = field(key);
  if (!v.is_object()) fail(key, "must be an object");
  std::vector<std::pair<std::string, JsonFields>> list;
  // nlohmann::json keeps its keys sorted, so members come in key order, not in file order.
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string item = pathOf(key) + "." + it.key();
    if (!it.value().is_object()) throw RecipeError(file_, item, "must be an object");
    list.emplace_back(it.key(), JsonFields(it.value(), item, file_));
  }
  return list;
}

void JsonFields::finish() const {
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    if (it.key() == "comment") continue;
    // Only this object's own keys are checked, and the first unknown one ends the search.
    if (!read_->count(it.key())) fail(it.key(), "is not a known field here");
  }
}

}  // namespace soundgen
