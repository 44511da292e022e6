#include "platform/audio/AudioClipResources.h"

#include <stdexcept>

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
  if (text.find('/') != std::string::npos || path.has_extension()) return text;
  for (const char* extension : {".wav", ".ogg"}) {
    const std::string candidate = "sounds/" + text + extension;
    if (std::filesystem::exists(contentRoot / candidate)) return candidate;
  }
  return "sounds/" + text + ".wav";  // for the message about the missing file
}

std::shared_ptr<const AudioClip> AudioClipResources::load(const std::filesystem::path& contentRoot,
                                                          std::string_view pathOrName) {
  const std::string relative = resolve(contentRoot, pathOrName);
  const std::filesystem::path file = contentRoot / relative;
  if (auto it = cache_.find(file); it != cache_.end()) return it->second;
  try {
    AudioClip clip = AudioClip::load(file, relative);
    clip.setResourcePath(relative);
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    cache_.emplace(file, shared);
    return shared;
  } catch (const std::runtime_error& e) {
    throw ContentError(e.what());
  }
}

void FieldTraits<std::shared_ptr<const AudioClip>>::read(const Json& json,
                                                         std::shared_ptr<const AudioClip>& out,
                                                         LoadContext& ctx) {
  if (json.is_null()) {
    out.reset();
    return;
  }
  if (!json.is_string()) {
    ctx.fail("expected a sound path or name (a string), got " + jsonTypeName(json));
  }
  try {
    out = AudioClipResources::instance().load(ctx.contentRoot(), json.get<std::string>());
  } catch (const ContentError& e) {
    ctx.fail(e.what());
  }
}

Json FieldTraits<std::shared_ptr<const AudioClip>>::write(
    const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return nullptr;
  return clip->resourcePath().empty() ? clip->name() : clip->resourcePath();
}

}  // namespace platform
