#pragma once
// The one Bullet world of the engine: broadphase, dispatcher, solver and the bodies in it. Each
// step() advances exactly one fixed step of 0.02 s and records the contacts that started in it
// (trigger overlaps and collisions, once per start of contact). Queries: ray casts and sphere
// overlaps with layer masks.
//
// Pair rules, as in the usual component engines: two static bodies never interact; a pair with
// a trigger reports overlaps when at least one of the two is kinematic or dynamic (static and
// kinematic colliders included, which Bullet's own dispatcher would skip); a solid pair collides
// when at least one body is dynamic. The layer matrix filters every pair.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Body.h"
#include "platform/physics/LayerMatrix.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btManifoldPoint;
struct btOverlapFilterCallback;

namespace platform {

class SlotPool;

// A contact that started during the last step. The normal is on `b`, pointing towards `a`.
struct ContactStart {
  Body* a = nullptr;
  int partA = 0;
  Body* b = nullptr;
  int partB = 0;
  bool trigger = false;  // one of the two is a trigger (no collision response)
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 velocityA{0.0f};  // the bodies' velocities as the contact started
  glm::vec3 velocityB{0.0f};
};

// A trigger overlap that ended during the last step (both bodies still exist).
struct ContactEnd {
  Body* a = nullptr;
  int partA = 0;
  Body* b = nullptr;
  int partB = 0;
  bool trigger = false;
};

struct RayHit {
  Body* body = nullptr;
  int part = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

struct BodyPart {
  Body* body = nullptr;
  int part = 0;
  friend bool operator==(const BodyPart&, const BodyPart&) = default;
};

// Whether a query sees triggers: as the world's setting, always, or never.
enum class QueryTriggers { UseGlobal, Collide, Ignore };

// Every layer but layer 2, which ray casts ignore unless asked for it explicitly.
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(std::uint32_t{1} << 2);
inline constexpr std::uint32_t kAllLayers = ~std::uint32_t{0};

class BulletWorld {
 public:
  static constexpr float kFixedStep = 0.02f;
  // Contacts start when the surfaces come within this distance (metres) and end when Bullet
  // drops the contact (past its breaking threshold), so resting contacts do not flicker.
  static constexpr float kContactOffset = 0.01f;
  // Contact manifolds and collision algorithms Bullet keeps in its pools (each pool is touched
  // whole at start; a full pool takes further entries from the heap). Scenes of this game keep
  // a few hundred pairs at most; Bullet's default of 4,096 costs about 4.4 MB.
  static constexpr int kContactPoolSize = 512;

  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  std::unique_ptr<Body> createBody(const BodySettings& settings);

  glm::vec3 gravity() const { return gravity_; }
  void setGravity(glm::vec3 gravity);

  const LayerMatrix& layers() const { return layers_; }
  void setLayerCollision(int a, int b, bool collide);

  // Whether queries see triggers by default (true, as in the usual engines).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // One fixed step; afterwards contactStarts() holds the contacts that began in it, ordered by
  // the bodies' creation ids.
  void step();
  const std::vector<ContactStart>& contactStarts() const { return starts_; }
  // The contacts that ended in the last step (not those of bodies removed or disabled).
  const std::vector<ContactEnd>& contactEnds() const { return ends_; }

  // Nearest hit along the ray within maxDistance (direction need not be normalised).
  std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                std::uint32_t layerMask = kDefaultRaycastLayers,
                                QueryTriggers triggers = QueryTriggers::UseGlobal) const;
  // Body parts touching the sphere, ordered by body creation id then part.
  std::vector<BodyPart> overlapSphere(glm::vec3 centre, float radius,
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal) const;

  // Whether the pair may interact at all (layers, kinds, triggers).
  bool pairAllowed(const Body& a, const Body& b) const;

  btDiscreteDynamicsWorld& bullet() { return *world_; }
  const btDiscreteDynamicsWorld& bullet() const { return *world_; }

 private:
  friend class Body;
  struct PairKey {
    std::uint64_t a;
    int partA;
    std::uint64_t b;
    int partB;
    auto operator<=>(const PairKey&) const = default;
  };
  struct Candidate {
    PairKey key;
    float distance;
    const btManifoldPoint* point;
    Body* a;
    Body* b;
    bool swapped;  // a is the manifold's second body
  };
  struct Touch {
    PairKey key;
    Body* a;
    Body* b;
    bool operator<(const Touch& o) const { return key < o.key; }
  };

  struct PairCounter;
  static void pairsChanged(Body& body, int delta);
  void unregisterBody(Body& body);
  // Keeps the lists of dynamic and kinematic bodies in step with a body's type.
  void typeChanged(Body& body);
  static void join(std::vector<Body*>& list, int Body::*slot, Body& body);
  static void leave(std::vector<Body*>& list, int Body::*slot, Body& body);
  void forgetContacts(std::uint64_t id);
  void trackContacts();
  bool hitsTriggers(QueryTriggers triggers) const;

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<PairCounter> pairCounter_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::shared_ptr<SlotPool> bodySlots_;  // Bullet's rigid bodies, side by side

  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  LayerMatrix layers_;
  bool queriesHitTriggers_ = true;
  std::uint64_t nextId_ = 1;
  std::unordered_set<Body*> bodies_;
  std::vector<Body*> dynamic_;    // the dynamic ones (Body::dynamicSlot_ is the index)
  std::vector<Body*> kinematic_;  // the kinematic ones (Body::kinematicSlot_ is the index)
  std::vector<Touch> touching_;   // sorted by key; pairs in contact after the last step
  std::vector<Touch> scratch_;
  std::vector<Candidate> candidates_;
  std::vector<ContactStart> starts_;
  std::vector<ContactEnd> ends_;
};

}  // namespace platform
