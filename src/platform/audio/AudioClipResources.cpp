/*
 * Finds the sound file meant by a path or a bare name and loads it through a cache shared by the
 * sound fields in content files. resolve() settles the relative path first, looking on disk when
 * the extension is not given, and load() then asks the cache for that path under the content root.
 * The clip is stamped with the relative path as it is loaded.
 */
#include "platform/audio/AudioClipResources.h"

#include "platform/core/ContentError.h"

namespace platform {

AudioClipResources& AudioClipResources::instance() {
  static AudioClipResources resources;
  return resources;
}

std::string AudioClipResources::resolve(const std::filesystem::path& contentRoot,
                                        std::string_view pathOrName) {
  const std::string text(pathOrName);
  if (text.empty()) throw ContentError("a sound needs a path or a name");
  const std::filesystem::path path(text);
  for (const auto& part : path) {
    if (part == "..") throw ContentError("sound path '" + text + "' leaves the content folder");
  }
  if (path.is_absolute()) {
    throw ContentError("sound path '" + text + "' must be relative to the content folder");
  }
  // A slash or an extension means the text is taken as it stands, so "hit.wav" is looked up
  // directly under the content root, not in sounds/.
  if (text.find('/') != std::string::npos || path.has_extension()) return text;
  // When both files exist the .wav one wins, as it is tried first.
  for (const char* extension : {".wav", ".ogg"}) {
    const std::string candidate = "sounds/" + text + extension;
    if (std::filesystem::exists(contentRoot / candidate)) return candidate;
  }
  return "sounds/" + text + ".wav";  // for the message about the missing file
}

std::shared_ptr<const AudioClip> AudioClipResources::load(const std::filesystem::path& contentRoot,
                                                          std::string_view pathOrName) {
  // A bare name is checked on disk at each call, even for a clip loaded before, because the cache
  // is asked by the resolved path.
  const std::string relative = resolve(contentRoot, pathOrName);
  return cache_.get(contentRoot / relative, [&](const std::filesystem::path& file) {
    AudioClip clip = AudioClip::load(file, relative);
    clip.setResourcePath(relative);
    return clip;
  });
}

void FieldTraits<std::shared_ptr<const AudioClip>>::read(const Json& json,
                                                         std::shared_ptr<const AudioClip>& out,
                                                         LoadContext& ctx) {
  readResourceField(json, out, ctx, "a sound path or name", [&](const std::string& text) {
    return AudioClipResources::instance().load(ctx.contentRoot(), text);
  });
}

Json FieldTraits<std::shared_ptr<const AudioClip>>::write(
    const std::shared_ptr<const AudioClip>& clip) {
  return resourceFieldJson(clip);
}

}  // namespace platform
