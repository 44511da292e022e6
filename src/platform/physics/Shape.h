#pragma once
// A collision shape: Bullet's shape plus the data it points into (hull points, triangle arrays,
// compound children). Shapes are made at their final size (the object's scale is applied by
// whoever builds them), so bodies never rescale a shape that another body shares.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btCollisionShape;
class btStridingMeshInterface;

namespace platform {

class Shape : public std::enable_shared_from_this<Shape> {
 public:
  enum class Kind { Box, Sphere, Capsule, ConvexHull, TriangleMesh, Compound };

  // A child of a compound shape, placed in the compound's frame.
  struct Child {
    std::shared_ptr<const Shape> shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  static std::shared_ptr<Shape> box(glm::vec3 halfExtents);
  static std::shared_ptr<Shape> sphere(float radius);
  // height is the full length including both caps; axis 0 = x, 1 = y, 2 = z.
  static std::shared_ptr<Shape> capsule(float radius, float height, int axis = 1);
  // The convex hull of the points (at least one point).
  static std::shared_ptr<Shape> convexHull(std::span<const glm::vec3> points);
  // A static concave mesh; indices are triples into vertices. Only static colliders use it.
  static std::shared_ptr<Shape> triangleMesh(std::span<const glm::vec3> vertices,
                                             std::span<const std::uint32_t> indices);
  static std::shared_ptr<Shape> compound(std::vector<Child> children);

  ~Shape();
  Shape(const Shape&) = delete;
  Shape& operator=(const Shape&) = delete;

  Kind kind() const { return kind_; }
  bool isConvex() const { return kind_ != Kind::TriangleMesh && kind_ != Kind::Compound; }
  // Solid volume, used to place the centre of mass and split mass between compound children.
  float volume() const { return volume_; }
  // Centre of the solid volume, in the shape's frame.
  glm::vec3 centroid() const { return centroid_; }
  const std::vector<Child>& children() const { return children_; }

  // The same shape with its frame moved to `origin` (a compound; children keep their order, so a
  // part index still names the same child).
  std::shared_ptr<Shape> recentred(glm::vec3 origin) const;
  // recentred(centroid()), made once and shared by every body using this shape while any does.
  std::shared_ptr<Shape> recentredOnCentroid() const;

  // Closest point of the solid shape to `point`, both in the shape's frame. `inside` tells
  // whether the point lies within the shape (then the returned point is `point`).
  glm::vec3 closestPoint(glm::vec3 point, bool& inside) const;

  // Bullet's shape. Non-const because Bullet's API takes mutable shapes; it is never changed.
  btCollisionShape& bullet() const { return *shape_; }

 private:
  explicit Shape(Kind kind);

  Kind kind_;
  std::unique_ptr<btCollisionShape> shape_;
  float volume_ = 0.0f;
  glm::vec3 centroid_{0.0f};
  // Parameters of the analytic shapes.
  glm::vec3 halfExtents_{0.0f};
  float radius_ = 0.0f;
  float halfSegment_ = 0.0f;
  int axis_ = 1;
  // Storage Bullet points into.
  std::vector<Child> children_;
  std::vector<glm::vec3> vertices_;
  std::vector<std::int32_t> indices_;
  std::unique_ptr<btStridingMeshInterface> meshInterface_;
  mutable std::weak_ptr<Shape> centred_;
};

}  // namespace platform
