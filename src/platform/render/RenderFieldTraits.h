#pragma once
// Content field kinds of the render components: mesh names and picture paths checked when the
// file is read (the error names the file, object and field), material shading, light types and
// particle bursts.

#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSimulation.h"

namespace platform {

// A mesh by MeshLibrary name ("box", "shard/pyramid/7/12/3").
struct MeshName {
  std::string name;
  friend bool operator==(const MeshName&, const MeshName&) = default;
};

// A picture file (PNG or SVG) by path relative to the content folder; empty for none.
struct PicturePath {
  std::string path;
  friend bool operator==(const PicturePath&, const PicturePath&) = default;
};

enum class LightType { Directional, Point };

template <>
struct FieldTraits<MeshName> {
  static constexpr const char* kind = "mesh";
  static void read(const Json& j, MeshName& out, LoadContext& ctx);
  static Json write(const MeshName& v) { return v.name; }
};

template <>
struct FieldTraits<PicturePath> {
  static constexpr const char* kind = "picture";
  static void read(const Json& j, PicturePath& out, LoadContext& ctx);
  static Json write(const PicturePath& v) { return v.path; }
};

template <>
struct FieldTraits<Material::Shading> {
  static constexpr const char* kind = "shading";  // "lit", "unlit" or "glass"
  static void read(const Json& j, Material::Shading& out, LoadContext& ctx);
  static Json write(Material::Shading v);
};

template <>
struct FieldTraits<LightType> {
  static constexpr const char* kind = "lighttype";  // "directional" or "point"
  static void read(const Json& j, LightType& out, LoadContext& ctx);
  static Json write(LightType v) { return v == LightType::Point ? "point" : "directional"; }
};

template <>
struct FieldTraits<ParticleBurst> {
  static constexpr const char* kind = "burst";  // {"time": seconds, "count": particles}
  static void read(const Json& j, ParticleBurst& out, LoadContext& ctx);
  static Json write(const ParticleBurst& b) { return Json{{"time", b.time}, {"count", b.count}}; }
};

}  // namespace platform
