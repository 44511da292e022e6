/*
 * Turns the path or name given for an animation clip into one relative path, then asks the cache
 * for that file under the content root and supplies the function that loads it. Clip fields in
 * content files go through the shared instance, so they draw on the same cache.
 */
#include "platform/anim/AnimationClipResources.h"

#include "platform/core/ContentError.h"

namespace platform {

AnimationClipResources& AnimationClipResources::instance() {
  static AnimationClipResources resources;
  return resources;
}

std::string AnimationClipResources::resourcePath(std::string_view pathOrName) {
  const std::string text(pathOrName);
  if (text.empty()) throw ContentError("an animation clip needs a path or a name");
  const std::filesystem::path path(text);
  // Whole path parts are compared, so "a..b" passes while "a/../b" is refused even though it would
  // end inside the folder.
  for (const auto& part : path) {
    if (part == "..") throw ContentError("clip path '" + text + "' leaves the content folder");
  }
  if (path.is_absolute()) {
    throw ContentError("clip path '" + text + "' must be relative to the content folder");
  }
  // The length test keeps a bare ".json" from counting as an extension: it becomes
  // "clips/.json.json".
  const bool hasExtension = text.size() > 5 && text.ends_with(".json");
  const std::string file = hasExtension ? text : text + ".json";
  return text.find('/') != std::string::npos ? file : "clips/" + file;
}

std::shared_ptr<const AnimationClip> AnimationClipResources::load(
    const std::filesystem::path& contentRoot, std::string_view pathOrName) {
  const std::string relative = resourcePath(pathOrName);
  return cache_.get(contentRoot / relative, [&](const std::filesystem::path& file) {
    AnimationClip clip = AnimationClip::load(file, relative);
    clip.setResourcePath(relative);
    return clip;
  });
}

void FieldTraits<std::shared_ptr<const AnimationClip>>::read(
    const Json& json, std::shared_ptr<const AnimationClip>& out, LoadContext& ctx) {
  readResourceField(json, out, ctx, "a clip path or name", [&](const std::string& text) {
    return AnimationClipResources::instance().load(ctx.contentRoot(), text);
  });
}

Json FieldTraits<std::shared_ptr<const AnimationClip>>::write(
    const std::shared_ptr<const AnimationClip>& clip) {
  return resourceFieldJson(clip);
}

}  // namespace platform
