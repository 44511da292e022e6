/*
 * Reads animation clips from JSON, builds them in code and writes them back. load() parses the
 * file and gives the result to fromJson(), which checks the fields and passes each track to
 * addTrack(), where the property name is resolved in the registry. A property must therefore be
 * registered before a clip that uses it is built. Field errors travel as std::invalid_argument
 * until load() turns them into a std::runtime_error that names the file.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/anim/AnimJson.h"
#include "platform/anim/CurveJson.h"
#include "platform/core/ContentJson.h"

namespace platform {

namespace {

using nlohmann::json;

using anim_json::fail;
using anim_json::shown;

// The result refers into the JSON object, so it is valid only while that object lives unchanged.
const std::string& readString(const json& object, const char* name, const std::string& field) {
  const auto it = object.find(name);
  if (it == object.end()) fail(field, "missing");
  if (!it->is_string()) fail(field, "expected a string, got " + shown(*it));
  return it->get_ref<const std::string&>();
}

// Rejects misspelt fields instead of ignoring them. where is a prefix with its own dot:
// "tracks[1]." and "colour" are reported as "tracks[1].colour"; at the top level it is empty.
void checkFields(const json& object, std::initializer_list<const char*> known,
                 const std::string& where) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& name = it.key();
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return name == k; })) {
      std::string list;
      for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
      fail(where + name, "unknown field (expected " + list + ")");
    }
  }
}

}  // namespace

const char* clipWrapName(ClipWrap wrap) {
  switch (wrap) {
    case ClipWrap::Once:
      return "once";
    case ClipWrap::Loop:
      return "loop";
    case ClipWrap::PingPong:
      return "pingPong";
    case ClipWrap::ClampForever:
      return "clampForever";
  }
  // Reached only by a value outside the enum.
  return "once";
}

bool parseClipWrap(std::string_view name, ClipWrap& out) {
  // Matching against clipWrapName keeps reading and writing in step, but a new mode must be added
  // to this list too. Without a match, out is left untouched.
  for (ClipWrap wrap :
       {ClipWrap::Once, ClipWrap::Loop, ClipWrap::PingPong, ClipWrap::ClampForever}) {
    if (name == clipWrapName(wrap)) {
      out = wrap;
      return true;
    }
  }
  return false;
}

void AnimationClip::setLength(float seconds) {
  // Zero is allowed; NaN and infinity are refused because the player compares and wraps its time
  // against the length.
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    throw std::invalid_argument("clip length must be a number of seconds >= 0");
  }
  length_ = seconds;
  // From here on length() ignores the curves, even longer ones added later.
  lengthSet_ = true;
}

void AnimationClip::addTrack(std::string path, std::string_view property, Curve curve) {
  const AnimatedProperty* bound = AnimatedProperties::instance().find(property);
  if (!bound) {
    std::string known;
    for (const std::string& name : AnimatedProperties::instance().names()) {
      known += (known.empty() ? "" : ", ") + name;
    }
    throw std::invalid_argument("unknown animated property '" + std::string(property) +
                                "' (known: " + known + ")");
  }
  // Without a set length the longest curve decides: curves of 0.5 and 2 seconds give 2.
  curvesLength_ = std::max(curvesLength_, curve.length());
  tracks_.push_back({std::move(path), bound, std::move(curve)});
}

AnimationClip AnimationClip::fromJson(const json& value, std::string_view defaultName) {
  if (!value.is_object()) fail("clip", "expected an object, got " + shown(value));
  checkFields(value, {"name", "length", "wrapMode", "tracks"}, "");

  AnimationClip clip(value.contains("name") ? readString(value, "name", "name")
                                            : std::string(defaultName));
  if (const auto it = value.find("wrapMode"); it != value.end()) {
    if (!it->is_string() || !parseClipWrap(it->get_ref<const std::string&>(), clip.wrap_)) {
      fail("wrapMode",
           "expected \"once\", \"loop\", \"pingPong\" or \"clampForever\", got " + shown(*it));
    }
  }
  if (const auto it = value.find("length"); it != value.end()) {
    // The negated comparison also catches NaN, for which every comparison is false.
    if (!it->is_number() || !(it->get<double>() >= 0.0) || !std::isfinite(it->get<double>())) {
      fail("length", "expected a number of seconds >= 0, got " + shown(*it));
    }
    clip.setLength(static_cast<float>(it->get<double>()));
  }

  const auto tracksIt = value.find("tracks");
  if (tracksIt == value.end()) fail("tracks", "missing");
  if (!tracksIt->is_array()) fail("tracks", "expected an array, got " + shown(*tracksIt));
  for (std::size_t i = 0; i < tracksIt->size(); ++i) {
    const json& track = (*tracksIt)[i];
    const std::string field = "tracks[" + std::to_string(i) + "]";
    if (!track.is_object()) fail(field, "expected an object, got " + shown(track));
    checkFields(track, {"path", "property", "curve"}, field + ".");
    // A track without a path drives the player's own object.
    std::string path = track.contains("path") ? readString(track, "path", field + ".path") : "";
    const std::string& property = readString(track, "property", field + ".property");
    const auto curveIt = track.find("curve");
    if (curveIt == track.end()) fail(field + ".curve", "missing");
    Curve curve = curveFromJson(*curveIt, field + ".curve");
    try {
      clip.addTrack(std::move(path), property, std::move(curve));
    } catch (const std::invalid_argument& e) {
      // addTrack does not know the track's place in the file, so its message is thrown again with
      // the field in front.
      fail(field + ".property", e.what());
    }
  }
  return clip;
}

AnimationClip AnimationClip::load(const std::filesystem::path& file, std::string_view displayName) {
  const std::string where(displayName);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(where + ": cannot open clip file");
  std::stringstream text;
  text << in.rdbuf();
  const json value = parseContentJson(text.str(), where);  // throws ContentError (a runtime_error)
  try {
    // The file name without its extension serves as the clip's name when the JSON gives none.
    return fromJson(value, file.stem().string());
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error(where + ": " + e.what());
  }
}

json AnimationClip::toJson() const {
  json tracks = json::array();
  for (const AnimationTrack& track : tracks_) {
    tracks.push_back({{"path", track.path},
                      {"property", track.property->name},
                      {"curve", curveToJson(track.curve)}});
  }
  json out = {{"name", name_}, {"wrapMode", clipWrapName(wrap_)}, {"tracks", std::move(tracks)}};
  // Written only when it was set, so a clip read back still takes its length from its curves
  // otherwise.
  if (lengthSet_) out["length"] = length_;
  return out;
}

}  // namespace platform
