/*
 * Flat faces get corners of their own, so their edges stay hard, while round shapes are stacks of
 * rings whose shared vertices carry smooth normals. A round shape appends its rings from the
 * bottom up and then stitches them by index arithmetic, so no other vertex may come between the
 * rings. The slab is instead carved from a convex solid by planes. The order of the corners
 * decides which way a face looks: swapping two of them turns it inside out.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/ConvexPolyhedron.h"

namespace platform {

namespace {

// Corners must run counter-clockwise as seen from outside: the normal comes from the first three,
// and both triangles keep that order. The fourth must lie in the same plane, as it shares the
// normal.
void addQuad(MeshData& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
             const glm::vec3& d) {
  const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const uint32_t i0 = mesh.addVertex(a, n, {0, 0});
  const uint32_t i1 = mesh.addVertex(b, n, {1, 0});
  const uint32_t i2 = mesh.addVertex(c, n, {1, 1});
  const uint32_t i3 = mesh.addVertex(d, n, {0, 1});
  mesh.addTriangle(i0, i1, i2);
  mesh.addTriangle(i0, i2, i3);
}

// The three points must span an area, since a zero cross product cannot be normalized.
void addTriangleFace(MeshData& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
  mesh.addTriangle(mesh.addVertex(a, n, {0, 0}), mesh.addVertex(b, n, {1, 0}),
                   mesh.addVertex(c, n, {0.5f, 1}));
}

// A ring of smooth vertices at height y with the given radius; the normal leans by normalY.
void addRing(MeshData& mesh, float y, float radius, float normalY, float v, int segments) {
  // Keeps the normal at unit length: a normalY of 0.6 leaves 0.8 for the horizontal part. The max
  // guards the root when rounding takes normalY just past 1.
  const float radial = std::sqrt(std::max(0.0f, 1.0f - normalY * normalY));
  if (std::abs(radius) < 1e-6f) radius = 0.0f;  // a pole: one point, exactly
  // The last vertex repeats the place of the first but with u = 1 instead of 0. Without it the
  // closing strip would run the texture backwards across its whole width.
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    const float x = std::sin(a), z = std::cos(a);
    mesh.addVertex({x * radius, y, z * radius}, {x * radial, normalY, z * radial},
                   {static_cast<float>(s) / static_cast<float>(segments), v});
  }
}

// Joins consecutive rings (each segments + 1 vertices) into quads facing outward.
void stitchRings(MeshData& mesh, uint32_t firstRing, int ringCount, int segments) {
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r + 1 < ringCount; ++r) {
    for (int s = 0; s < segments; ++s) {
      // With 24 segments the stride is 25, so for firstRing 0, r = 1 and s = 3 this gives a = 28
      // and b = 53.
      const uint32_t a = firstRing + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
      const uint32_t b = a + stride;  // the ring above
      // At a pole a ring collapses to one point: skip the triangles that would be flat.
      if (mesh.positions[a] != mesh.positions[a + 1]) mesh.addTriangle(a, a + 1, b + 1);
      if (mesh.positions[b] != mesh.positions[b + 1]) mesh.addTriangle(a, b + 1, b);
    }
  }
}

// The rim has its own vertices even where it meets a cylinder's side, because its normals point
// along y and those of the side point outward.
void addDisc(MeshData& mesh, float y, float radius, bool up, int segments) {
  const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
  const uint32_t centre = mesh.addVertex({0, y, 0}, n, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    mesh.addVertex({std::sin(a) * radius, y, std::cos(a) * radius}, n,
                   {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t a = centre + 1 + static_cast<uint32_t>(s);
    if (up) {
      mesh.addTriangle(centre, a, a + 1);
    } else {
      // Seen from below the angle runs the other way, so the last two corners swap to keep the
      // face looking down.
      mesh.addTriangle(centre, a + 1, a);
    }
  }
}

}  // namespace

MeshData MeshBuilder::box(const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  MeshData m;
  addQuad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z});      // +z
  addQuad(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z});  // -z
  addQuad(m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z});      // +x
  addQuad(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z});  // -x
  addQuad(m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z});      // +y
  addQuad(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z});  // -y
  return m;
}

MeshData MeshBuilder::pyramid(float base, float height) {
  const float h = base * 0.5f;
  // The base lies half the height below the origin and the apex as far above it. The centre of
  // mass is lower, a quarter of the height above the base: y = -0.25 for the default size.
  const float y0 = -height * 0.5f;
  const glm::vec3 b0(-h, y0, -h), b1(h, y0, -h), b2(h, y0, h), b3(-h, y0, h);
  const glm::vec3 apex(0, -y0, 0);
  MeshData m;
  addQuad(m, b0, b1, b2, b3);
  addTriangleFace(m, b1, b0, apex);
  addTriangleFace(m, b2, b1, apex);
  addTriangleFace(m, b3, b2, apex);
  addTriangleFace(m, b0, b3, apex);
  return m;
}

MeshData MeshBuilder::slab(const glm::vec3& size, float bevel) {
  const glm::vec3 h = size * 0.5f;
  // Staying under the smallest half extent keeps opposite chamfers from meeting and eating a face
  // away. The default slab has a half height of 0.05, so the limit is 0.045 and a bevel of 0.02
  // passes unchanged.
  const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.9f);
  ConvexPolyhedron solid = ConvexPolyhedron::box(-h, h);
  if (b > 0.0f) {
    // One chamfer plane per edge: it cuts `b` off both faces meeting there.
    for (int axis = 0; axis < 3; ++axis) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      for (float su : {-1.0f, 1.0f}) {
        for (float sv : {-1.0f, 1.0f}) {
          glm::vec3 n(0.0f);
          n[u] = su;
          n[v] = sv;
          // The normal is not unit length, and the offset is scaled to match. For the default
          // slab's top edge along x the offset is 0.05 + 0.5 - 0.02 = 0.53, so the top face at y =
          // 0.05 ends at z = 0.48.
          solid = solid.clipped(Plane{n, h[u] + h[v] - b});
        }
      }
    }
  }
  return solid.toMesh(glm::vec3(0.0f), 1.0f / std::max(size.x, size.z));
}

MeshData MeshBuilder::sphere(float radius, int rings, int segments) {
  rings = std::max(rings, 3);
  segments = std::max(segments, 3);
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    // Latitude from -90 to 90 degrees: `rings` bands need rings + 1 rings of vertices, 17 by
    // default, the first and last being the poles.
    const float phi = glm::pi<float>() * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
    addRing(m, std::sin(phi) * radius, std::cos(phi) * radius, std::sin(phi),
            static_cast<float>(r) / static_cast<float>(rings), segments);
  }
  stitchRings(m, 0, rings + 1, segments);
  return m;
}

MeshData MeshBuilder::cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  MeshData m;
  addRing(m, -h, radius, 0.0f, 0.0f, segments);
  addRing(m, h, radius, 0.0f, 1.0f, segments);
  stitchRings(m, 0, 2, segments);
  addDisc(m, h, radius, true, segments);
  addDisc(m, -h, radius, false, segments);
  return m;
}

MeshData MeshBuilder::capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 2);
  // Half the length of the straight part. A height below twice the radius gives 0, and the result
  // is a sphere taller than the height asked for.
  const float body = std::max(0.0f, height * 0.5f - radius);
  MeshData m;
  int ringCount = 0;
  // Bottom cap from the pole up to the equator, then the top cap from its equator to the pole.
  for (int half = 0; half < 2; ++half) {
    for (int r = 0; r <= capRings; ++r) {
      const float t = static_cast<float>(r) / static_cast<float>(capRings);
      const float phi = half == 0 ? glm::half_pi<float>() * (t - 1.0f) : glm::half_pi<float>() * t;
      const float y = std::sin(phi) * radius + (half == 0 ? -body : body);
      // For the default size the equators lie at y = -0.5 and 0.5, which gives v = 0.25 and 0.75.
      addRing(m, y, std::cos(phi) * radius, std::sin(phi), (y + height * 0.5f) / height, segments);
      ++ringCount;
    }
  }
  // The two equator rings are neighbours in the list, so the stitching that joins the caps' rings
  // also makes the straight side.
  stitchRings(m, 0, ringCount, segments);
  return m;
}

// MeshLibrary::isValidName keeps its own list of these names, so a new shape must be added in both
// places.
std::optional<MeshData> MeshBuilder::byName(std::string_view name) {
  if (name == "box") return box();
  if (name == "pyramid") return pyramid();
  if (name == "slab") return slab();
  if (name == "sphere") return sphere();
  if (name == "cylinder") return cylinder();
  if (name == "capsule") return capsule();
  return std::nullopt;
}

}  // namespace platform
