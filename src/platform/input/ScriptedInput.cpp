/*
 * Turns a JSON list of finger steps into a checked script and hands the steps out as time passes.
 * Control runs from load through parse to fromJson, and each stage reports failure as a
 * ScriptedInputError. Reading an entry depends on the ones before it, because fromJson tracks the
 * last time and the fingers that are down. Once the script is built, takeDue only moves a cursor
 * forward over the steps, so their time order is what it relies on.
 */
#include "platform/input/ScriptedInput.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/ContentError.h"
#include "platform/core/ContentJson.h"

namespace platform {

namespace {

// Inclusive, so ids 0 to 31 are accepted.
constexpr int kMaxFinger = 31;

std::string typeName(const nlohmann::json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "true/false";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "a list";
  return "an object";
}

// The key is looked up before it is indexed, because operator[] on a const JSON object requires
// the key to exist.
double finiteNumber(const nlohmann::json& entry, const char* key, const std::string& where) {
  if (!entry.contains(key)) throw ScriptedInputError(where + ": missing \"" + key + "\"");
  const nlohmann::json& v = entry[key];
  if (!v.is_number())
    throw ScriptedInputError(where + ": \"" + key + "\" must be a number, got " + typeName(v));
  const double d = v.get<double>();
  // JSON text cannot spell NaN or infinity, but fromJson also takes values built in code, which
  // can hold them.
  if (!std::isfinite(d)) throw ScriptedInputError(where + ": \"" + key + "\" must be finite");
  return d;
}

// Pixels; far outside any screen is still a touch (off the screen), but it must fit a float.
float screenCoordinate(const nlohmann::json& entry, const char* key, const std::string& where) {
  const double d = finiteNumber(entry, key, where);
  // Checked while still a double, since narrowing a value beyond float's range is undefined.
  if (std::fabs(d) > 1e9) throw ScriptedInputError(where + ": \"" + key + "\" is out of range");
  return static_cast<float>(d);
}

}  // namespace

// Takes the steps as given, without the checks of fromJson; the caller must pass them in time
// order for takeDue to work.
ScriptedInput::ScriptedInput(std::vector<ScriptedTouch> steps) : steps_(std::move(steps)) {}

ScriptedInput ScriptedInput::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptedInputError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

ScriptedInput ScriptedInput::parse(const std::string& text, const std::string& name) {
  nlohmann::json json;
  try {
    json = parseContentJson(text, name);
  } catch (const ContentError& e) {
    // Rethrown with the same text, so callers of load and parse have one exception type to catch
    // for bad content.
    throw ScriptedInputError(e.what());
  }
  return fromJson(json, name);
}

ScriptedInput ScriptedInput::fromJson(const nlohmann::json& json, const std::string& name) {
  // "comment" is accepted but its value is never looked at, so an entry can carry a note.
  static const std::set<std::string> kKeys = {"time", "finger", "phase", "x", "y", "comment"};
  // An empty list passes and gives a script that is finished from the start.
  if (!json.is_array())
    throw ScriptedInputError(name + ": expected a list of touches, got " + typeName(json));
  std::vector<ScriptedTouch> steps;
  steps.reserve(json.size());
  std::set<int> down;  // fingers on the screen after the entries read so far
  double lastTime = 0.0;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const nlohmann::json& e = json[i];
    const std::string where = name + ": entry [" + std::to_string(i) + "]";
    if (!e.is_object())
      throw ScriptedInputError(where + ": expected an object, got " + typeName(e));
    // Runs before the required keys are read, so a misspelt "tme" is reported as unknown rather
    // than as a missing "time".
    for (auto it = e.begin(); it != e.end(); ++it) {
      if (!kKeys.count(it.key()))
        throw ScriptedInputError(where + ": unknown key \"" + it.key() +
                                 "\" (expected time, finger, phase, x, y)");
    }
    ScriptedTouch t;
    t.time = finiteNumber(e, "time", where);
    if (t.time < 0.0) throw ScriptedInputError(where + ": \"time\" must not be negative");
    // Equal times are allowed, so several fingers can act at once: 0.5, 0.5 passes, and a
    // following 0.4 is refused.
    if (i > 0 && t.time < lastTime) {
      std::ostringstream msg;
      msg << where << ": time " << t.time << " is earlier than the entry before (" << lastTime
          << "); list the touches in time order";
      throw ScriptedInputError(msg.str());
    }
    lastTime = t.time;

    if (!e.contains("finger")) throw ScriptedInputError(where + ": missing \"finger\"");
    // A value written as 1.0 is a floating-point number in JSON and is refused; 1 passes.
    if (!e["finger"].is_number_integer())
      throw ScriptedInputError(where + ": \"finger\" must be an integer, got " +
                               typeName(e["finger"]));
    // Read wide and range-checked before narrowing, so 4294967296 is refused instead of wrapping
    // to finger 0.
    const long long finger = e["finger"].get<long long>();
    if (finger < 0 || finger > kMaxFinger)
      throw ScriptedInputError(where + ": \"finger\" must be from 0 to " +
                               std::to_string(kMaxFinger));
    t.finger = static_cast<int>(finger);

    if (!e.contains("phase")) throw ScriptedInputError(where + ": missing \"phase\"");
    if (!e["phase"].is_string())
      throw ScriptedInputError(where + ": \"phase\" must be a string, got " + typeName(e["phase"]));
    const std::string phase = e["phase"].get<std::string>();
    const auto parsed = parseTouchPhase(phase);
    // The phase parser also knows "stationary", which is refused here: a finger that rests simply
    // has no entry.
    if (!parsed || *parsed == TouchPhase::Stationary)
      throw ScriptedInputError(where + ": \"phase\" must be began, moved, ended or canceled (got " +
                               jsonPreview(e["phase"]) + ")");
    t.phase = *parsed;

    t.position.x = screenCoordinate(e, "x", where);
    t.position.y = screenCoordinate(e, "y", where);

    const std::string fingerText = "finger " + std::to_string(t.finger);
    if (t.phase == TouchPhase::Began) {
      // insert reports false when the finger is already in the set. Began, ended, began is fine
      // for one finger; began, began is not.
      if (!down.insert(t.finger).second)
        throw ScriptedInputError(where + ": " + fingerText + " begins while it is already down");
    } else if (!down.count(t.finger)) {
      throw ScriptedInputError(where + ": " + fingerText + " is " + phase +
                               " but it is not down (it needs a \"began\" first)");
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      // Frees the id, so a later "began" may use it again. A move leaves the set as it is.
      down.erase(t.finger);
    }
    steps.push_back(t);
  }
  // Fingers still down after the last entry are not an error.
  return ScriptedInput(std::move(steps));
}

// Steps at exactly `time` are included, and each is returned once. With steps at 0, 0.5, 0.5 and
// 1, a call with 0.5 returns three and leaves the cursor at 3; a call with 1 then returns the
// last. An earlier time than before returns nothing new.
std::vector<ScriptedTouch> ScriptedInput::takeDue(double time) {
  std::vector<ScriptedTouch> due;
  while (next_ < steps_.size() && steps_[next_].time <= time) due.push_back(steps_[next_++]);
  return due;
}

}  // namespace platform
