/*
 * Builds collision shapes as Bullet objects paired with the data Bullet leaves to its user:
 * volume, centroid and the closest point to a given point. Each factory checks or normalises its
 * input, then creates the Bullet shape. Compounds combine the volumes and centroids of their
 * children, and recentring wraps a shape in a compound whose origin is the chosen point, as Bullet
 * puts a body's centre of mass at its shape's origin. Bullet keeps plain pointers to mesh data and
 * child shapes, so the Shape owns or shares these for its whole life.
 */
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletMath.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// Volume and centroid of a convex hull, from a fan of tetrahedra around an inner point.
void hullMassProperties(std::span<const glm::vec3> points, float& volume, glm::vec3& centroid) {
  // The points must not be empty, since their count is a divisor. Their average lies inside the
  // hull and serves as the centroid, with volume 0, when there are fewer than four points or the
  // hull is flat.
  glm::vec3 average(0.0f);
  for (const glm::vec3& p : points) average += p;
  average /= static_cast<float>(points.size());
  volume = 0.0f;
  centroid = average;
  if (points.size() < 4) return;

  btConvexHullComputer hull;
  hull.compute(&points[0].x, sizeof(glm::vec3), static_cast<int>(points.size()), 0.0f, 0.0f);
  glm::vec3 weighted(0.0f);
  float total = 0.0f;
  for (int f = 0; f < hull.faces.size(); ++f) {
    const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
    // Each face is split into triangles that share corner a. A face with corners 0, 1, 2, 3 gives
    // (0, 1, 2) and (0, 2, 3); the walk stops at the edge that leads back to corner 0.
    const glm::vec3 a = toGlm(hull.vertices[first->getSourceVertex()]);
    const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
    while (e->getTargetVertex() != first->getSourceVertex()) {
      const glm::vec3 b = toGlm(hull.vertices[e->getSourceVertex()]);
      const glm::vec3 c = toGlm(hull.vertices[e->getTargetVertex()]);
      // A sixth of the triple product is the tetrahedron's volume. The absolute value makes the
      // face winding irrelevant, and as the apex is inside a convex hull the parts add up without
      // overlap.
      const float v = std::abs(glm::dot(a - average, glm::cross(b - average, c - average))) / 6.0f;
      weighted += v * (average + a + b + c) / 4.0f;
      total += v;
      e = e->getNextEdgeOfFace();
    }
  }
  if (total > 0.0f) {
    volume = total;
    centroid = weighted / total;
  }
}

glm::vec3 closestOnConvex(const btConvexShape& convex, glm::vec3 point, bool& inside) {
  btSphereShape probe(0.0f);
  btVoronoiSimplexSolver simplex;
  btGjkPairDetector detector(&convex, &probe, &simplex, nullptr);
  // The point is tested as a sphere of radius 0, in the shape's own space because transform A is
  // the identity.
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA.setIdentity();
  input.m_transformB = btTransform(btQuaternion::getIdentity(), toBt(point));
  btPointCollector result;
  detector.getClosestPoints(input, result, nullptr);
  // No penetration solver is given, so a missing result or a distance of almost zero is taken to
  // mean that the point is inside or touching.
  if (!result.m_hasResult || result.m_distance <= 1e-6f) {
    inside = true;
    return point;
  }
  inside = false;
  // The reported point lies on the probe and the normal leads towards the shape, so going the
  // distance along it lands on the shape's surface.
  return toGlm(result.m_pointInWorld + result.m_normalOnBInWorld * result.m_distance);
}

}  // namespace

Shape::Shape(Kind kind) : kind_(kind) {}
Shape::~Shape() = default;

std::shared_ptr<Shape> Shape::box(glm::vec3 halfExtents) {
  // Negative extents count by their size: (-1, 2, 3) becomes (1, 2, 3), with volume 48.
  halfExtents = glm::abs(halfExtents);
  std::shared_ptr<Shape> s(new Shape(Kind::Box));
  s->halfExtents_ = halfExtents;
  s->shape_ = std::make_unique<btBoxShape>(toBt(halfExtents));
  s->volume_ = 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
  return s;
}

std::shared_ptr<Shape> Shape::sphere(float radius) {
  radius = std::abs(radius);
  std::shared_ptr<Shape> s(new Shape(Kind::Sphere));
  s->radius_ = radius;
  s->shape_ = std::make_unique<btSphereShape>(radius);
  s->volume_ = 4.0f / 3.0f * kPi * radius * radius * radius;
  return s;
}

std::shared_ptr<Shape> Shape::capsule(float radius, float height, int axis) {
  if (axis < 0 || axis > 2) throw std::invalid_argument("capsule axis must be 0, 1 or 2");
  radius = std::abs(radius);
  // The height includes both caps, while Bullet wants only the straight part: radius 0.5 and
  // height 2 leave 1. A height below the diameter gives 0, which is a sphere.
  const float segment = std::max(std::abs(height) - 2.0f * radius, 0.0f);
  std::shared_ptr<Shape> s(new Shape(Kind::Capsule));
  s->radius_ = radius;
  s->halfSegment_ = segment / 2.0f;
  s->axis_ = axis;
  if (axis == 0) {
    s->shape_ = std::make_unique<btCapsuleShapeX>(radius, segment);
  } else if (axis == 1) {
    s->shape_ = std::make_unique<btCapsuleShape>(radius, segment);
  } else {
    s->shape_ = std::make_unique<btCapsuleShapeZ>(radius, segment);
  }
  s->volume_ = kPi * radius * radius * segment + 4.0f / 3.0f * kPi * radius * radius * radius;
  return s;
}

std::shared_ptr<Shape> Shape::convexHull(std::span<const glm::vec3> points) {
  if (points.empty()) throw std::invalid_argument("a convex hull needs at least one point");
  std::shared_ptr<Shape> s(new Shape(Kind::ConvexHull));
  s->vertices_.assign(points.begin(), points.end());
  auto hull = std::make_unique<btConvexHullShape>(&points[0].x, static_cast<int>(points.size()),
                                                  static_cast<int>(sizeof(glm::vec3)));
  hull->optimizeConvexHull();
  // Bullet grows hulls by their margin; keep it to a tenth of the smallest extent so small
  // shards stay their size (the default 4 cm would double a 4 cm shard).
  btVector3 lo, hi;
  hull->getAabb(btTransform::getIdentity(), lo, hi);
  hull->setSafeMargin((hi - lo) * 0.5f);
  // The cached bounds include the margin, so they have to be computed again after it changes.
  hull->recalcLocalAabb();
  s->shape_ = std::move(hull);
  hullMassProperties(points, s->volume_, s->centroid_);
  return s;
}

std::shared_ptr<Shape> Shape::triangleMesh(std::span<const glm::vec3> vertices,
                                           std::span<const std::uint32_t> indices) {
  if (indices.size() < 3 || indices.size() % 3 != 0) {
    throw std::invalid_argument("a triangle mesh needs a multiple of 3 indices");
  }
  // Bullet doesn't check indices when it reads the vertices. This loop also rejects an empty
  // vertex list, which makes taking the address of vertices_[0] below valid.
  for (std::uint32_t i : indices) {
    if (i >= vertices.size()) throw std::invalid_argument("triangle index out of range");
  }
  std::shared_ptr<Shape> s(new Shape(Kind::TriangleMesh));
  // The vertex array stores pointers, not copies, so these vectors must not be resized once it is
  // made.
  s->vertices_.assign(vertices.begin(), vertices.end());
  s->indices_.assign(indices.begin(), indices.end());
  s->meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(s->indices_.size() / 3), s->indices_.data(),
      static_cast<int>(3 * sizeof(std::int32_t)), static_cast<int>(s->vertices_.size()),
      &s->vertices_[0].x, static_cast<int>(sizeof(glm::vec3)));
  s->shape_ = std::make_unique<btBvhTriangleMeshShape>(s->meshInterface_.get(), true);
  return s;
}

std::shared_ptr<Shape> Shape::compound(std::vector<Child> children) {
  std::shared_ptr<Shape> s(new Shape(Kind::Compound));
  // Bullet's tree over the children is built only for more than 8 of them.
  auto compound = std::make_unique<btCompoundShape>(children.size() > 8);
  glm::vec3 weighted(0.0f);
  for (const Child& c : children) {
    if (!c.shape) throw std::invalid_argument("compound child without a shape");
    compound->addChildShape(toBt(c.position, c.rotation), &c.shape->bullet());
    s->volume_ += c.shape->volume();
    // Child centroids are brought into the compound's space and weighted by volume: volume 1 at x
    // = 0 and volume 3 at x = 4 balance at x = 3. Overlapping parts count twice.
    weighted += c.shape->volume() * (c.position + c.rotation * c.shape->centroid());
  }
  if (s->volume_ > 0.0f) s->centroid_ = weighted / s->volume_;
  s->children_ = std::move(children);
  s->shape_ = std::move(compound);
  return s;
}

std::shared_ptr<Shape> Shape::recentred(glm::vec3 origin) const {
  std::vector<Child> children;
  if (kind_ == Kind::Compound) {
    // A compound's children are shifted directly, which avoids nesting one compound in another: a
    // child at x = 5 with origin x = 2 moves to 3.
    children = children_;
    for (Child& c : children) c.position -= origin;
  } else {
    children.push_back(Child{shared_from_this(), -origin, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
  }
  return compound(std::move(children));
}

std::shared_ptr<Shape> Shape::recentredOnCentroid() const {
  // The cache is a weak pointer because a wrapped shape holds a shared pointer back to this one; a
  // strong one would keep both alive forever. Once the last user lets go, the next call builds it
  // anew.
  if (std::shared_ptr<Shape> centred = centred_.lock()) return centred;
  std::shared_ptr<Shape> centred = recentred(centroid_);
  centred_ = centred;
  return centred;
}

glm::vec3 Shape::closestPoint(glm::vec3 point, bool& inside) const {
  switch (kind_) {
    case Kind::Box: {
      // Clamping leaves a point inside or on the surface unchanged, which is what the comparison
      // detects.
      const glm::vec3 q = glm::clamp(point, -halfExtents_, halfExtents_);
      inside = q == point;
      return q;
    }
    case Kind::Sphere: {
      const float d = glm::length(point);
      inside = d <= radius_;
      return inside ? point : point * (radius_ / d);
    }
    case Kind::Capsule: {
      glm::vec3 axisPoint(0.0f);
      // Picks the nearest point of the inner segment and then treats the capsule as a sphere
      // around it. With axis 1, half segment 1 and radius 0.5, (0, 3, 0) gives axis point (0, 1,
      // 0) and result (0, 1.5, 0).
      axisPoint[axis_] = std::clamp(point[axis_], -halfSegment_, halfSegment_);
      const glm::vec3 offset = point - axisPoint;
      const float d = glm::length(offset);
      inside = d <= radius_;
      return inside ? point : axisPoint + offset * (radius_ / d);
    }
    case Kind::ConvexHull:
      return closestOnConvex(static_cast<const btConvexShape&>(*shape_), point, inside);
    case Kind::TriangleMesh:
      // A static mesh has no body to push; callers treat it as containing the point.
      inside = true;
      return point;
    case Kind::Compound: {
      inside = false;
      glm::vec3 best = point;
      // Any first child beats infinity; with no children the point itself is returned, marked as
      // outside.
      float bestDistance = INFINITY;
      for (const Child& c : children_) {
        bool childInside = false;
        const glm::vec3 local = glm::inverse(c.rotation) * (point - c.position);
        const glm::vec3 q = c.position + c.rotation * c.shape->closestPoint(local, childInside);
        // One child that contains the point settles it for the whole compound, so the rest are not
        // searched.
        if (childInside) {
          inside = true;
          return point;
        }
        const float d = glm::length(q - point);
        if (d < bestDistance) {
          bestDistance = d;
          best = q;
        }
      }
      return best;
    }
  }
  inside = true;
  return point;
}

}  // namespace platform
