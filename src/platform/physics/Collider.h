#pragma once
// Base of the colliders. A collider on an object with a Rigidbody (on it or on a parent) is a
// part of that body; one without is static and follows its transform. A trigger reports
// overlaps instead of colliding. The shape is rebuilt when its fields, the object's scale or the
// set of the body's colliders change; a collider's placement within its body is read then.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Body.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
class Shape;
class ShapeCache;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);

  // The body this collider is a part of (nullptr: a static collider).
  Rigidbody* attachedRigidbody() const { return owner_; }
  // The point closest to a world point (the point itself when inside); for a collider that is
  // one of several parts of a body, the closest point of the whole body.
  glm::vec3 closestPoint(const glm::vec3& point);

  // The shape at a scale, placed in the collider object's frame. `dynamic`: it will move as a
  // part of a dynamic body (concave meshes then use their hull). A null shape: nothing to collide.
  struct Placed {
    std::shared_ptr<Shape> shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  virtual Placed buildShape(const glm::vec3& scale, bool dynamic) const = 0;

 protected:
  void onEnable() override;
  void onDisable() override;
  // Subclasses call this when a field that shapes the collider changes.
  void shapeChanged();
  // The world's shared shapes (nullptr while inactive: build a shape of its own then).
  ShapeCache* shapeCache() const;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  PhysicsWorld* world_ = nullptr;  // set while active
  bool active_ = false;
  bool trigger_ = false;
  bool dirty_ = false;  // queued for a rebuild
  int slot_ = -1;       // index in the world's active colliders
  Rigidbody* owner_ = nullptr;
  bool inCompound_ = false;  // a part of owner_'s body (else it has a body of its own)
  int part_ = 0;
  std::unique_ptr<Body> body_;  // own body: static, or a trigger riding on its rigidbody
  std::uint64_t syncedChange_ = 0;
  glm::vec3 builtScale_{1.0f};
};

}  // namespace platform
