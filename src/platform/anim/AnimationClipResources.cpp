#include "platform/anim/AnimationClipResources.h"

#include <stdexcept>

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
  for (const auto& part : path) {
    if (part == "..") throw ContentError("clip path '" + text + "' leaves the content folder");
  }
  if (path.is_absolute()) {
    throw ContentError("clip path '" + text + "' must be relative to the content folder");
  }
  const bool hasExtension = text.size() > 5 && text.ends_with(".json");
  const std::string file = hasExtension ? text : text + ".json";
  return text.find('/') != std::string::npos ? file : "clips/" + file;
}

std::shared_ptr<const AnimationClip> AnimationClipResources::load(
    const std::filesystem::path& contentRoot, std::string_view pathOrName) {
  const std::string relative = resourcePath(pathOrName);
  const std::filesystem::path file = contentRoot / relative;
  if (auto it = cache_.find(file); it != cache_.end()) return it->second;
  AnimationClip clip;
  try {
    clip = AnimationClip::load(file, relative);
  } catch (const std::runtime_error& e) {
    throw ContentError(e.what());
  }
  clip.setResourcePath(relative);
  auto shared = std::make_shared<const AnimationClip>(std::move(clip));
  cache_.emplace(file, shared);
  return shared;
}

void FieldTraits<std::shared_ptr<const AnimationClip>>::read(
    const Json& json, std::shared_ptr<const AnimationClip>& out, LoadContext& ctx) {
  if (json.is_null()) {
    out.reset();
    return;
  }
  if (!json.is_string()) {
    ctx.fail("expected a clip path or name (a string), got " + jsonTypeName(json));
  }
  try {
    out = AnimationClipResources::instance().load(ctx.contentRoot(), json.get<std::string>());
  } catch (const ContentError& e) {
    ctx.fail(e.what());
  }
}

Json FieldTraits<std::shared_ptr<const AnimationClip>>::write(
    const std::shared_ptr<const AnimationClip>& clip) {
  if (!clip) return nullptr;
  return clip->resourcePath().empty() ? clip->name() : clip->resourcePath();
}

}  // namespace platform
