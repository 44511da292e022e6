#pragma once
// The physics module: the engine's one Bullet world, the bodies of the active colliders and
// rigid bodies, and the queries game code uses. Each fixed step it moves kinematic bodies and
// static colliders to their transforms (only those whose transform changed), steps Bullet once,
// writes dynamic bodies back to their transforms and tells both objects' behaviours (disabled
// ones too) of the contacts that started: trigger enters, trigger exits, then collision enters.
// After the steps it runs taps: a tap whose ray from the main camera hits a collider (not on
// layer 2) sends the tap message to that collider's object.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Camera.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/ShapeCache.h"

namespace platform {

class Collider;
class Engine;
class HingeJoint;
class Rigidbody;
class SceneObject;
class Transform;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body (nullptr when static)
  SceneObject* object = nullptr;   // the collider's object
};

class PhysicsWorld : public EngineModule {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // The engine's physics module, added on first use.
  static PhysicsWorld& of(Engine& engine);

  glm::vec3 gravity() const { return world_.gravity(); }
  void setGravity(const glm::vec3& gravity) { world_.setGravity(gravity); }
  void ignoreLayerCollision(int a, int b, bool ignore = true) {
    world_.setLayerCollision(a, b, !ignore);
  }
  bool getIgnoreLayerCollision(int a, int b) const { return !world_.layers().collide(a, b); }
  // Whether queries see trigger colliders unless told otherwise (default true; taps too).
  bool queriesHitTriggers() const { return world_.queriesHitTriggers(); }
  void setQueriesHitTriggers(bool hit) { world_.setQueriesHitTriggers(hit); }

  // Nearest collider hit along the ray within maxDistance; layer 2 is skipped by default.
  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = INFINITY,
                                    std::uint32_t layerMask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = INFINITY,
                                    std::uint32_t layerMask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
  // A ray from the main camera's near plane through a pixel (origin bottom-left); nullopt
  // without a camera.
  std::optional<Ray> screenPointToRay(const glm::vec2& pixel) const;
  // Colliders touching the sphere, in the order their bodies were made (stable between calls).
  std::vector<Collider*> overlapSphere(const glm::vec3& centre, float radius,
                                       std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Queues a tap at a pixel for this frame's tap pass (the input module calls it for new
  // touches and mouse presses).
  void tapAt(const glm::vec2& pixel) { taps_.push_back(pixel); }
  // The collider a tap at this pixel would hit (nullptr: none, or one on layer 2).
  Collider* tapTarget(const glm::vec2& pixel);

  // Makes the bodies of everything activated since the last step (queries do it themselves).
  void flush();

  BulletWorld& bullet() { return world_; }
  // The shapes the colliders share (one per kind and size).
  const ShapeCache& shapes() const { return shapes_; }
  Engine& engine() const { return engine_; }

  // EngineModule
  void physicsStep(float dt) override;
  void afterPhysics() override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class HingeJoint;

  // Membership, called by the components as they are activated and deactivated.
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addRigidbody(Rigidbody& rb);
  void removeRigidbody(Rigidbody& rb);
  void addJoint(HingeJoint& j);
  void removeJoint(HingeJoint& j);
  void markDirty(Collider& c);
  void markDirty(Rigidbody& rb);

  // Swap-removes an item from a slot list (and its entry from the list's packed entries).
  template <class T, class Packed = std::uint8_t>
  static void removeFromSlots(std::vector<T*>& list, T& item,
                              std::vector<Packed>* packed = nullptr);
  Rigidbody* ownerOf(const Collider& c) const;
  void rebuild(Rigidbody& rb);
  void rebuild(Collider& c);
  void syncToBullet();
  void syncFromBullet();
  // A contact of the last step to tell both colliders' behaviours about.
  struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    ContactStart contact;
  };
  void deliverContacts();
  Collider* colliderOf(const Body& body, int part) const;
  RaycastHit toHit(const RayHit& hit) const;

  Engine& engine_;
  ShapeCache shapes_;
  BulletWorld world_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> rigidbodies_;
  // What the step's passes read of a rigidbody, packed by slot: they look at every body each
  // step and move only the few whose transform or layer changed.
  struct BodySync {
    Transform* transform = nullptr;
    const SceneObject* object = nullptr;
    std::uint64_t synced = 0;  // the transform's change count the body was last put at
    int layer = 0;             // the layer the body was given
    bool hasBody = false;
    bool dynamic = false;
  };
  // Packed beside the lists above, by slot: whether the collider has a body of its own (not a
  // part of its rigidbody's); the rigidbodies' sync entries.
  std::vector<std::uint8_t> colliderHasBody_;
  std::vector<BodySync> rigidbodySync_;
  std::vector<HingeJoint*> joints_;
  std::vector<Collider*> dirtyColliders_;
  std::vector<Rigidbody*> dirtyRigidbodies_;
  std::vector<glm::vec2> taps_;
  std::vector<ContactEvent> events_;  // kept between steps for its capacity
};

}  // namespace platform
