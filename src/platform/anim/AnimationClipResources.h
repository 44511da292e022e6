#pragma once
// Animation clips by content path, loaded once and shared: "clips/UI Time is up.json" (".json"
// may be left out), or just the clip's name "UI Time is up" (looked up as clips/<name>.json). Also
// the field kind that lets components name clips in content files.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimationClip.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/ResourceCache.h"

namespace platform {

class AnimationClipResources {
 public:
  static AnimationClipResources& instance();

  // The clip at that path under contentRoot, from the cache after the first load. Throws
  // ContentError naming the file (and the field inside it) when the clip is missing or bad.
  std::shared_ptr<const AnimationClip> load(const std::filesystem::path& contentRoot,
                                            std::string_view pathOrName);
  // "UI Time is up" -> "clips/UI Time is up.json"; "clips/a" -> "clips/a.json". Throws ContentError
  // for paths that leave the content folder (absolute, or with "..").
  static std::string resourcePath(std::string_view pathOrName);
  void clear() { cache_.clear(); }

 private:
  ResourceCache<AnimationClip> cache_;
};

// A clip field: its path or name in content, the loaded clip in code (null: none).
template <>
struct FieldTraits<std::shared_ptr<const AnimationClip>> {
  static constexpr const char* kind = "animationClip";
  static void read(const Json& json, std::shared_ptr<const AnimationClip>& out, LoadContext& ctx);
  static Json write(const std::shared_ptr<const AnimationClip>& clip);
};

}  // namespace platform
