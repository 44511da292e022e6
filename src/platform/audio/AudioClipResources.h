#pragma once
// Sounds by content path, decoded once and shared: "sounds/glass_break_1.wav", or just the name
// "glass_break_1" (looked up as sounds/<name>.wav, then sounds/<name>.ogg). Also the field kind
// that lets components name sounds in content files.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/ResourceCache.h"

namespace platform {

class AudioClipResources {
 public:
  static AudioClipResources& instance();

  // The clip at that path under contentRoot, from the cache after the first load. Throws
  // ContentError naming the file when it is missing, not a sound, or leaves the content folder.
  std::shared_ptr<const AudioClip> load(const std::filesystem::path& contentRoot,
                                        std::string_view pathOrName);
  // The clip's content path: the path itself, or the first of sounds/<name>.wav and .ogg that
  // exists. Throws ContentError for absolute paths and paths with "..".
  static std::string resolve(const std::filesystem::path& contentRoot, std::string_view pathOrName);
  void clear() { cache_.clear(); }

 private:
  ResourceCache<AudioClip> cache_;
};

// A sound field: its path or name in content, the decoded clip in code (null: none).
template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> {
  static constexpr const char* kind = "audioClip";
  static void read(const Json& json, std::shared_ptr<const AudioClip>& out, LoadContext& ctx);
  static Json write(const std::shared_ptr<const AudioClip>& clip);
};

}  // namespace platform
