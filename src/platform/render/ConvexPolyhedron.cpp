/*
 * Builds convex solids as lists of outward-facing polygons and cuts them with planes. split()
 * sorts each face's corners by signed distance, collects the points lying on the plane, and closes
 * both halves with a cap made from them. clipped() keeps the negative half, while volume and
 * centroid are computed from the mesh that toMesh() builds.
 */
#include "platform/render/ConvexPolyhedron.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <tuple>

namespace platform {

namespace {

// Compared with Plane::distance, which is in units of |normal|, so a longer normal makes this
// tolerance thinner in space.
constexpr float kOnPlane = 1e-5f;

// The crossing point of edge a-b with the plane, computed from the endpoints in a fixed order so
// the two faces sharing the edge get bit-identical points.
glm::vec3 crossing(const glm::vec3& a, float da, const glm::vec3& b, float db) {
  const bool swap = std::tie(a.x, a.y, a.z) > std::tie(b.x, b.y, b.z);
  const glm::vec3& p = swap ? b : a;
  const glm::vec3& q = swap ? a : b;
  const float dp = swap ? db : da;
  const float dq = swap ? da : db;
  // The caller passes endpoints beyond the tolerance on opposite sides, so the divisor cannot be
  // zero. With dp = 1 and dq = -3, t is 0.25.
  const float t = dp / (dp - dq);
  return p + (q - p) * t;
}

// Keeps the first of any points closer than 1e-5. Each call scans the whole list, which suits the
// small corner counts of these solids.
void addUnique(std::vector<glm::vec3>& points, const glm::vec3& p) {
  for (const glm::vec3& q : points) {
    if (glm::length(q - p) < 1e-5f) return;
  }
  points.push_back(p);
}

// Orders points lying on a plane counter-clockwise around `normal`.
std::vector<glm::vec3> orderAround(std::vector<glm::vec3> points, const glm::vec3& normal) {
  glm::vec3 centre(0.0f);
  for (const glm::vec3& p : points) centre += p;
  // Needs at least one point; split() passes three or more.
  centre /= static_cast<float>(points.size());
  const glm::vec3 n = glm::normalize(normal);
  // The helper must not be nearly parallel to n, or the cross product would vanish and leave u
  // undefined. With u, v and n right-handed, growing angles run counter-clockwise seen from the
  // tip of n.
  const glm::vec3 helper = std::abs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, n));
  const glm::vec3 v = glm::cross(n, u);
  std::sort(points.begin(), points.end(), [&](const glm::vec3& a, const glm::vec3& b) {
    return std::atan2(glm::dot(a - centre, v), glm::dot(a - centre, u)) <
           std::atan2(glm::dot(b - centre, v), glm::dot(b - centre, u));
  });
  return points;
}

}  // namespace

float Plane::distance(const glm::vec3& p) const {
  return glm::dot(normal, p) - offset;
}

ConvexPolyhedron ConvexPolyhedron::box(const glm::vec3& a, const glm::vec3& b) {
  // Corners 0 to 3 go round the square at a.z, and 4 to 7 repeat them at b.z. Here a must be the
  // minimum corner: swapping one axis would turn the faces inward.
  const glm::vec3 c[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                          {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
  return ConvexPolyhedron({
      {c[0], c[3], c[2], c[1]},  // -z
      {c[4], c[5], c[6], c[7]},  // +z
      {c[0], c[4], c[7], c[3]},  // -x
      {c[1], c[2], c[6], c[5]},  // +x
      {c[0], c[1], c[5], c[4]},  // -y
      {c[3], c[7], c[6], c[2]},  // +y
  });
}

ConvexPolyhedron ConvexPolyhedron::pyramid(float base, float height, float baseY) {
  const float h = base * 0.5f;
  const glm::vec3 b0(-h, baseY, -h), b1(h, baseY, -h), b2(h, baseY, h), b3(-h, baseY, h);
  const glm::vec3 apex(0.0f, baseY + height, 0.0f);
  return ConvexPolyhedron({
      {b0, b1, b2, b3},  // base, facing down
      {b0, apex, b1},
      {b1, apex, b2},
      {b2, apex, b3},
      {b3, apex, b0},
  });
}

std::optional<std::pair<ConvexPolyhedron, ConvexPolyhedron>> ConvexPolyhedron::split(
    const Plane& plane) const {
  std::vector<Polygon> back, front;
  std::vector<glm::vec3> cut;
  bool anyBack = false, anyFront = false;
  for (const Polygon& face : faces_) {
    Polygon b, f;
    for (size_t i = 0; i < face.size(); ++i) {
      const glm::vec3& p = face[i];
      const glm::vec3& q = face[(i + 1) % face.size()];
      const float dp = plane.distance(p);
      const float dq = plane.distance(q);
      // Each corner goes to its own side, or to both when it is within the tolerance, and edges
      // that cross outright add a shared point. Cutting the box from 0 to 1 at x = 0.5 splits four
      // faces and leaves two whole, so with its cap each half has six faces.
      if (dp < -kOnPlane) {
        b.push_back(p);
        anyBack = true;
      } else if (dp > kOnPlane) {
        f.push_back(p);
        anyFront = true;
      } else {
        b.push_back(p);
        f.push_back(p);
        addUnique(cut, p);
      }
      if ((dp < -kOnPlane && dq > kOnPlane) || (dp > kOnPlane && dq < -kOnPlane)) {
        const glm::vec3 x = crossing(p, dp, q, dq);
        b.push_back(x);
        f.push_back(x);
        addUnique(cut, x);
      }
    }
    // A face lying in the plane touches neither side (the plane then misses the solid).
    bool faceBack = false, faceFront = false;
    // Such a face has put all its corners into both b and f, so a size check alone would keep it
    // twice.
    for (const glm::vec3& p : face) {
      const float d = plane.distance(p);
      faceBack = faceBack || d < -kOnPlane;
      faceFront = faceFront || d > kOnPlane;
    }
    if (faceBack && b.size() >= 3) back.push_back(std::move(b));
    if (faceFront && f.size() >= 3) front.push_back(std::move(f));
  }
  // A plane that only touches a corner, edge or face has no corners on one side, and fewer than
  // three cut points cannot form a cap.
  if (!anyBack || !anyFront || cut.size() < 3) return std::nullopt;
  Polygon capBack = orderAround(cut, plane.normal);  // faces +normal: outward for the back part
  // The same points in reverse order turn the normal round, so the two caps match bit for bit.
  Polygon capFront(capBack.rbegin(), capBack.rend());
  back.push_back(std::move(capBack));
  front.push_back(std::move(capFront));
  return std::make_pair(ConvexPolyhedron(std::move(back)), ConvexPolyhedron(std::move(front)));
}

ConvexPolyhedron ConvexPolyhedron::clipped(const Plane& plane) const {
  auto parts = split(plane);
  if (parts) return parts->first;
  // A nullopt does not tell which side the solid is on. One corner clearly behind the plane means
  // it is kept whole; otherwise nothing remains.
  for (const Polygon& face : faces_) {
    for (const glm::vec3& p : face) {
      if (plane.distance(p) < -kOnPlane) return *this;
    }
  }
  return ConvexPolyhedron();
}

float ConvexPolyhedron::volume() const {
  // Builds a new mesh on each call, so keep the result if it is needed repeatedly.
  return toMesh().volume();
}

glm::vec3 ConvexPolyhedron::centroid() const {
  return toMesh().centroid();
}

std::vector<glm::vec3> ConvexPolyhedron::vertices() const {
  std::vector<glm::vec3> points;
  for (const Polygon& face : faces_) {
    for (const glm::vec3& p : face) addUnique(points, p);
  }
  return points;
}

MeshData ConvexPolyhedron::toMesh(const glm::vec3& origin, float uvScale) const {
  MeshData mesh;
  for (const Polygon& face : faces_) {
    Polygon moved;
    moved.reserve(face.size());
    for (const glm::vec3& p : face) moved.push_back(p - origin);
    mesh.addFlatPolygon(moved, uvScale);
  }
  return mesh;
}

}  // namespace platform
