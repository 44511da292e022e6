#pragma once
// An animation clip: curves bound to properties of an object or of its descendants, with a length
// and a wrap mode. Clips are content files (content/clips/*.json, format in
// docs/animation-format.md) or built in code; players share them read-only.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/Curve.h"

namespace platform {

// What a player does when it reaches the end of a clip.
enum class ClipWrap {
  Once,          // sample the last frame, then stop
  Loop,          // start again from the beginning
  PingPong,      // play backwards to the beginning, then forwards again
  ClampForever,  // hold the last frame and keep playing until stopped
};

const char* clipWrapName(ClipWrap wrap);  // "once", "loop", "pingPong", "clampForever"
bool parseClipWrap(std::string_view name, ClipWrap& out);

struct AnimationTrack {
  std::string path;                            // relative to the player's object; "" is itself
  const AnimatedProperty* property = nullptr;  // from the registry, never null in a clip
  Curve curve;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string name, ClipWrap wrap = ClipWrap::Once)
      : name_(std::move(name)), wrap_(wrap) {}

  // Reads a clip object; throws std::invalid_argument naming the field ("tracks[1].property:
  // unknown animated property 'colour.a'"). defaultName is used when the file names none.
  static AnimationClip fromJson(const nlohmann::json& json, std::string_view defaultName);
  // Reads a clip file; throws std::runtime_error starting with displayName (the content path).
  static AnimationClip load(const std::filesystem::path& file, std::string_view displayName);
  nlohmann::json toJson() const;

  // Adds a track; throws std::invalid_argument for an unknown property. The clip's length grows
  // to cover the curve unless a length was set.
  void addTrack(std::string path, std::string_view property, Curve curve);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  ClipWrap wrapMode() const { return wrap_; }
  void setWrapMode(ClipWrap wrap) { wrap_ = wrap; }
  // Length in seconds: as set, otherwise the longest curve.
  float length() const { return lengthSet_ ? length_ : curvesLength_; }
  void setLength(float seconds);
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }

  // The content path it was loaded from ("clips/UI Time is up.json"); empty when built in code.
  const std::string& resourcePath() const { return resourcePath_; }
  void setResourcePath(std::string path) { resourcePath_ = std::move(path); }

 private:
  std::string name_;
  std::string resourcePath_;
  ClipWrap wrap_ = ClipWrap::Once;
  float length_ = 0.0f;
  float curvesLength_ = 0.0f;
  bool lengthSet_ = false;
  std::vector<AnimationTrack> tracks_;
};

}  // namespace platform
