/*
 * Reads and checks the JSON values of render component fields, and writes shading back as JSON.
 * The mesh and picture readers test the type, then the content, and assign their result last.
 * Failures go through the LoadContext.
 */
#include "platform/render/RenderFieldTraits.h"

#include <filesystem>

#include "platform/core/ContentJson.h"
#include "platform/render/MeshLibrary.h"

namespace platform {

void FieldTraits<MeshName>::read(const Json& j, MeshName& out, LoadContext& ctx) {
  if (!j.is_string()) ctx.fail("expected a mesh name, got " + jsonTypeName(j));
  const std::string name = j.get<std::string>();
  if (!MeshLibrary::isValidName(name)) {
    ctx.fail("unknown mesh '" + name +
             "' (box, pyramid, slab, sphere, cylinder, capsule, or shard/pyramid|box/SEED/COUNT/"
             "INDEX)");
  }
  out.name = name;
}

void FieldTraits<PicturePath>::read(const Json& j, PicturePath& out, LoadContext& ctx) {
  // Null and the empty string both end as an empty path, and neither reaches the file checks.
  if (j.is_null()) {
    out.path.clear();
    return;
  }
  if (!j.is_string()) ctx.fail("expected a picture path, got " + jsonTypeName(j));
  const std::string path = j.get<std::string>();
  if (!path.empty()) {
    const std::filesystem::path relative(path);
    // Pictures come from the content folder only.
    if (relative.is_absolute() || path.find("..") != std::string::npos) {
      ctx.fail("picture path '" + path + "' must be relative to the content folder");
    }
    // A folder of that name does not pass either: it must be a regular file.
    if (!std::filesystem::is_regular_file(ctx.contentRoot() / relative)) {
      ctx.fail("no picture '" + path + "' in the content folder");
    }
  }
  out.path = path;
}

void FieldTraits<Material::Shading>::read(const Json& j, Material::Shading& out, LoadContext& ctx) {
  // A value that is not a string becomes empty text, which matches no name, so it ends in the same
  // error as an unknown word.
  const std::string s = j.is_string() ? j.get<std::string>() : std::string();
  if (s == "lit") {
    out = Material::Shading::Lit;
  } else if (s == "unlit") {
    out = Material::Shading::Unlit;
  } else if (s == "glass") {
    out = Material::Shading::Glass;
  } else {
    ctx.fail("expected \"lit\", \"unlit\" or \"glass\", got " + jsonPreview(j));
  }
}

Json FieldTraits<Material::Shading>::write(Material::Shading v) {
  switch (v) {
    case Material::Shading::Unlit:
      return "unlit";
    case Material::Shading::Glass:
      return "glass";
    // Lit comes through here, so each result is a word that read accepts.
    default:
      return "lit";
  }
}

void FieldTraits<LightType>::read(const Json& j, LightType& out, LoadContext& ctx) {
  const std::string s = j.is_string() ? j.get<std::string>() : std::string();
  if (s == "directional") {
    out = LightType::Directional;
  } else if (s == "point") {
    out = LightType::Point;
  } else {
    ctx.fail("expected \"directional\" or \"point\", got " + jsonPreview(j));
  }
}

void FieldTraits<ParticleBurst>::read(const Json& j, ParticleBurst& out, LoadContext& ctx) {
  if (!j.is_object())
    ctx.fail("expected {\"time\": seconds, \"count\": n}, got " + jsonTypeName(j));
  // Fields are set key by key: a key left out keeps the value out already had, and {} changes
  // nothing.
  for (const auto& [key, value] : j.items()) {
    // The key stays on the path while its value is read, so an error in the count is placed at
    // ".count". Each push needs its pop.
    ctx.pushPath("." + key);
    if (key == "time") {
      FieldTraits<float>::read(value, out.time, ctx);
    } else if (key == "count") {
      FieldTraits<int>::read(value, out.count, ctx);
      if (out.count < 0) ctx.fail("a burst's count cannot be negative");
    } else {
      ctx.fail("unknown burst field (time, count)");
    }
    ctx.popPath();
  }
}

}  // namespace platform
