/*
 * Advances the simulation one fixed step at a time, reports which contacts began and ended, and
 * answers ray and sphere queries. The broadphase filter and the dispatcher both ask pairAllowed,
 * so one set of rules decides which bodies meet. step() saves the dynamic velocities, lets Bullet
 * advance, then has trackContacts() compare the manifolds with touching_, the sorted pairs of the
 * step before, to fill starts_ and ends_. Bullet's objects lead back to their Body through the
 * user pointer. The contact lists hold plain Body pointers, so forgetContacts() has to drop a
 * body's entries before that body goes.
 */
#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Shape.h"
#include "platform/physics/SlotPool.h"

namespace platform {
namespace {

// Null for a null object and for one without a user pointer, such as the probe of overlapSphere,
// so callers test the result.
Body* bodyOf(const btCollisionObject* object) {
  return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

// Bullet's index names a child only for a compound; on a mesh it can be a triangle, so other
// shapes report part 0. An index of -1 (none given) also becomes part 0.
int partOf(const Body& body, int childIndex) {
  return body.shape().kind() == Shape::Kind::Compound ? std::max(childIndex, 0) : 0;
}

// Bit n of the mask stands for layer n: kDefaultRaycastLayers has bit 2 clear, so a body on layer
// 2 is refused. The layer must be below 32 for the shift to be valid.
bool queryAccepts(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers) {
  const Body* body = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!body || !body->hasShape() || !((mask >> body->layer()) & 1u)) return false;
  return triggers || !body->isTrigger();
}

// Bullet's dispatcher skips pairs whose bodies are both inactive (static, sleeping), so a
// kinematic trigger would never see a static collider; ours runs every pair the world allows.
class ContactDispatcher final : public btCollisionDispatcher {
 public:
  ContactDispatcher(btCollisionConfiguration* configuration, const BulletWorld& world)
      : btCollisionDispatcher(configuration), world_(world) {}

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    const Body* bodyA = bodyOf(a);
    const Body* bodyB = bodyOf(b);
    if (!bodyA || !bodyB) return btCollisionDispatcher::needsCollision(a, b);
    if (!world_.pairAllowed(*bodyA, *bodyB)) return false;
    // Asking Bullet's base here would bring back the activity test, so only its collision flags
    // and ignore lists are checked, from both sides.
    if (bodyA->isTrigger() || bodyB->isTrigger()) {
      return a->checkCollideWith(b) && b->checkCollideWith(a);
    }
    return btCollisionDispatcher::needsCollision(a, b);
  }

 private:
  const BulletWorld& world_;
};

// The broadphase keeps only pairs the world allows (layer matrix, body kinds).
struct PairFilter final : btOverlapFilterCallback {
  explicit PairFilter(const BulletWorld& w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Body* a = bodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Body* b = bodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    // The world's rules need a Body on both sides; for other objects Bullet's group and mask test
    // applies, in both directions.
    if (!a || !b) {
      return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
             (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    }
    return world.pairAllowed(*a, *b);
  }
  const BulletWorld& world;
};

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, std::uint32_t m, bool t)
      : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return queryAccepts(proxy, mask, triggers);
  }
  // Bullet passes on only hits no farther than the closest so far, so overwriting part each time
  // leaves it describing the same hit as the base's fields.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    const Body* body = bodyOf(result.m_collisionObject);
    part = body && result.m_localShapeInfo ? partOf(*body, result.m_localShapeInfo->m_triangleIndex)
                                           : 0;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }
  std::uint32_t mask;
  bool triggers;
  int part = 0;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject& p, std::uint32_t m, bool t)
      : probe(p), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return queryAccepts(proxy, mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                           int index0, const btCollisionObjectWrapper* w1, int,
                           int index1) override {
    // A positive distance is a gap: the surfaces are near but do not touch.
    if (point.getDistance() > 0.0f) return 0.0f;
    // The probe can arrive as either object, and the body and child index wanted are those of the
    // other side.
    const bool probeFirst = w0->getCollisionObject() == &probe;
    Body* body = bodyOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
    if (body) found.push_back(BodyPart{body, partOf(*body, probeFirst ? index1 : index0)});
    return 0.0f;
  }
  const btCollisionObject& probe;
  std::uint32_t mask;
  bool triggers;
  // One entry per contact point, so a part may appear several times until overlapSphere removes
  // the repeats.
  std::vector<BodyPart> found;
};

// After the step a dynamic body's velocity already includes the solver's response to the contact,
// so the value saved before the step is used.
glm::vec3 velocityAtStart(const Body& body) {
  switch (body.type()) {
    case BodyType::Dynamic:
      return body.velocityBeforeStep();
    case BodyType::Kinematic:
      return body.velocity();  // derived from this step's move
    case BodyType::Static:
      break;
  }
  return glm::vec3(0.0f);
}

}  // namespace

namespace {
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = BulletWorld::kContactPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = BulletWorld::kContactPoolSize;
  return info;
}
}  // namespace

// Tells each body when a broadphase pair with it appears or goes. The pair cache calls it for
// every pair it adds or removes, within the step's broadphase pass (before that step's
// narrowphase and islands) and when bodies leave the world.
struct BulletWorld::PairCounter final : btOverlappingPairCallback {
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
    count(p0, 1);
    count(p1, 1);
    return nullptr;
  }
  void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1,
                              btDispatcher*) override {
    count(p0, -1);
    count(p1, -1);
    return nullptr;
  }
  // The hashed pair cache removes a proxy's pairs one by one through removeOverlappingPair.
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

  // Both proxies of a pair are counted with the same delta, +1 on adding and -1 on removal, so
  // each body's count returns to zero once its pairs are gone.
  static void count(btBroadphaseProxy* proxy, int delta) {
    if (Body* body = bodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject))) {
      BulletWorld::pairsChanged(*body, delta);
    }
  }
};

void BulletWorld::pairsChanged(Body& body, int delta) {
  body.pairsChanged(delta);
}

// The initialisers depend on the member order in the header: Bullet's world takes raw pointers to
// the parts before it, which must exist first and outlive it. The dispatcher and the filter only
// store the reference to this world, which is not fully built yet.
BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<ContactDispatcher>(configuration_.get(), *this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<PairFilter>(*this)),
      pairCounter_(std::make_unique<PairCounter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
  bodySlots_ = std::make_shared<SlotPool>(sizeof(btRigidBody), alignof(btRigidBody));
  // Both callbacks are set before any body can join; a pair added earlier would be neither
  // filtered nor counted.
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->getPairCache()->setInternalGhostPairCallback(pairCounter_.get());
  world_->setGravity(toBt(gravity_));
  // Sleeping and static bodies keep their bounds; bodies that are moved update theirs at once.
  world_->setForceUpdateAllAabbs(false);
}

// Callers own the bodies and may keep them longer than the world. Each is taken out while Bullet's
// world still exists, and its back pointer is cleared so it cannot reach a destroyed world.
BulletWorld::~BulletWorld() {
  for (Body* body : bodies_) {
    body->removeFromWorld();
    body->world_ = nullptr;
  }
}

// Ids start at 1 and only grow, so they give contacts and overlap results an order that does not
// depend on addresses. The caller owns the body; bodies_ merely refers to it.
std::unique_ptr<Body> BulletWorld::createBody(const BodySettings& settings) {
  std::unique_ptr<Body> body(new Body(*this, nextId_++, settings));
  bodies_.insert(body.get());
  typeChanged(*body);
  return body;
}

void BulletWorld::unregisterBody(Body& body) {
  bodies_.erase(&body);
  leave(dynamic_, &Body::dynamicSlot_, body);
  leave(kinematic_, &Body::kinematicSlot_, body);
}

// Safe to repeat with an unchanged type, since join and leave do nothing when the slot already
// agrees. A static body is in neither list.
void BulletWorld::typeChanged(Body& body) {
  if (body.type_ == BodyType::Dynamic) {
    join(dynamic_, &Body::dynamicSlot_, body);
  } else {
    leave(dynamic_, &Body::dynamicSlot_, body);
  }
  if (body.type_ == BodyType::Kinematic) {
    join(kinematic_, &Body::kinematicSlot_, body);
  } else {
    leave(kinematic_, &Body::kinematicSlot_, body);
  }
}

void BulletWorld::join(std::vector<Body*>& list, int Body::*slot, Body& body) {
  if (body.*slot >= 0) return;
  body.*slot = static_cast<int>(list.size());
  list.push_back(&body);
}

// Removes in constant time by moving the last entry into the gap, so list order is not kept. With
// [A, B, C], removing A gives [C, B] and C's slot becomes 0. The body's own slot is cleared last,
// because when it is itself the last entry the line before writes its old index back.
void BulletWorld::leave(std::vector<Body*>& list, int Body::*slot, Body& body) {
  if (body.*slot < 0) return;
  list[body.*slot] = list.back();
  list[body.*slot]->*slot = body.*slot;
  list.pop_back();
  body.*slot = -1;
}

void BulletWorld::setGravity(glm::vec3 gravity) {
  gravity_ = gravity;
  world_->setGravity(toBt(gravity));
  // Bullet only updates awake bodies; sleeping ones must fall the same way when they wake.
  for (Body* body : bodies_) {
    if (body->type() == BodyType::Dynamic && body->useGravity()) {
      body->bullet().setGravity(toBt(gravity));
    }
  }
}

void BulletWorld::setLayerCollision(int a, int b, bool collide) {
  if (layers_.collide(a, b) == collide) return;
  layers_.setCollide(a, b, collide);
  // Newly allowed pairs must be found again by the broadphase.
  for (Body* body : bodies_) body->refresh();
}

// The order of the tests matters: two static bodies are refused before the trigger rule, so a
// static trigger never reports a static collider. Kinematic against static passes only if one is a
// trigger.
bool BulletWorld::pairAllowed(const Body& a, const Body& b) const {
  if (!a.hasShape() || !b.hasShape()) return false;
  if (!layers_.collide(a.layer(), b.layer())) return false;
  if (a.type() == BodyType::Static && b.type() == BodyType::Static) return false;
  if (a.isTrigger() || b.isTrigger()) return true;
  return a.type() == BodyType::Dynamic || b.type() == BodyType::Dynamic;
}

bool BulletWorld::hitsTriggers(QueryTriggers triggers) const {
  return triggers == QueryTriggers::Collide ||
         (triggers == QueryTriggers::UseGlobal && queriesHitTriggers_);
}

// Velocities have to be saved before Bullet runs and contacts read after it; trackContacts() uses
// both.
void BulletWorld::step() {
  // Only dynamic bodies report their own velocity at a contact's start (sleeping ones: zero).
  for (Body* body : dynamic_) {
    if (body->inWorld_) body->velocityBeforeStep_ = toGlm(body->body_->getLinearVelocity());
  }
  // Bullet refreshes the broadphase entry of every awake body each step, and the broadphase's
  // trees (so the order it finds pairs in, and with it the solver's order) depend on which entries
  // were refreshed. Kinematic bodies never slept before; a sleeping one still has its unchanged
  // bounds handed to the broadphase, so every motion stays exactly as it was, while the costlier
  // work of an awake body (its shape's bounds, its velocity) is skipped.
  btBroadphaseInterface& broadphase = *world_->getBroadphase();
  for (Body* body : kinematic_) {
    btCollisionObject& object = *body->body_;
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy && object.getActivationState() == ISLAND_SLEEPING) {
      broadphase.setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, dispatcher_.get());
    }
  }
  // With zero substeps allowed, Bullet advances by exactly the time given, instead of saving up
  // time and perhaps running no step or several.
  world_->stepSimulation(kFixedStep, 0, kFixedStep);
  trackContacts();
}

// A new pair must come within kContactOffset, while a known one lasts as long as Bullet keeps a
// point for it. At a distance of 0.015 a pair touching before stays, but a new one does not start.
void BulletWorld::trackContacts() {
  std::vector<Candidate>& candidates = candidates_;
  candidates.clear();
  starts_.clear();
  ends_.clear();

  // The binary search relies on touching_ being sorted by key. Touch compares keys alone, so null
  // bodies will do here.
  const auto wasTouching = [this](const PairKey& key) {
    return std::binary_search(touching_.begin(), touching_.end(), Touch{key, nullptr, nullptr});
  };
  // The lower id always comes first in the key, so a pair has the same key whichever way round
  // Bullet stores it. swapped remembers the turn for the point and normal below.
  const auto consider = [&](Body* b0, int part0, Body* b1, int part1, const btManifoldPoint& p) {
    const bool swapped = b1->id() < b0->id();
    const PairKey key = swapped ? PairKey{b1->id(), part1, b0->id(), part0}
                                : PairKey{b0->id(), part0, b1->id(), part1};
    if (p.getDistance() <= kContactOffset || wasTouching(key)) {
      candidates.push_back(
          Candidate{key, p.getDistance(), &p, swapped ? b1 : b0, swapped ? b0 : b1, swapped});
    }
  };

  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    Body* b0 = bodyOf(m->getBody0());
    Body* b1 = bodyOf(m->getBody1());
    if (!b0 || !b1 || !pairAllowed(*b0, *b1)) continue;
    const bool compound =
        b0->shape().kind() == Shape::Kind::Compound || b1->shape().kind() == Shape::Kind::Compound;
    if (!compound) {
      // One pair per manifold: its deepest point stands for it.
      int deepest = 0;
      for (int j = 1; j < count; ++j) {
        // Distances are negative in penetration, so the smallest is the deepest: -0.02 wins over
        // 0.005.
        if (m->getContactPoint(j).getDistance() < m->getContactPoint(deepest).getDistance()) {
          deepest = j;
        }
      }
      consider(b0, 0, b1, 0, m->getContactPoint(deepest));
      continue;
    }
    // The points of one manifold can belong to different parts, so each is considered under its
    // own key.
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      consider(b0, partOf(*b0, p.m_index0), b1, partOf(*b1, p.m_index1), p);
    }
  }

  // Within a key the deepest point sorts first, so skipping repeated keys below keeps exactly that
  // one. It also leaves scratch_ sorted for the merge and for the next step's searches.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
    return x.key < y.key || (x.key == y.key && x.distance < y.distance);
  });
  scratch_.clear();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& c = candidates[i];
    if (i > 0 && candidates[i - 1].key == c.key) continue;
    scratch_.push_back(Touch{c.key, c.a, c.b});
    if (wasTouching(c.key)) continue;
    ContactStart start;
    start.a = c.a;
    start.partA = c.key.partA;
    start.b = c.b;
    start.partB = c.key.partB;
    start.trigger = c.a->isTrigger() || c.b->isTrigger();
    // Bullet's normal is on its second body, pointing towards the first.
    const btVector3 normal = c.swapped ? -c.point->m_normalWorldOnB : c.point->m_normalWorldOnB;
    // When the bodies were swapped, b is the manifold's first body, so the point on A is the one
    // on b, and the normal is turned round to point from b to a.
    start.point =
        toGlm(c.swapped ? c.point->getPositionWorldOnA() : c.point->getPositionWorldOnB());
    start.normal = toGlm(normal);
    start.velocityA = velocityAtStart(*c.a);
    start.velocityB = velocityAtStart(*c.b);
    starts_.push_back(start);
  }
  // Pairs touching before and not now have ended (both sorted by key).
  auto now = scratch_.begin();
  // Walks both lists once: with keys 1, 2, 4 before and 2, 3 now, 1 and 4 are reported as ended.
  for (const Touch& t : touching_) {
    while (now != scratch_.end() && now->key < t.key) ++now;
    if (now != scratch_.end() && now->key == t.key) continue;
    ends_.push_back(
        ContactEnd{t.a, t.key.partA, t.b, t.key.partB, t.a->isTrigger() || t.b->isTrigger()});
  }
  // This step's pairs become the reference for the next one, and the old storage is kept for
  // reuse.
  touching_.swap(scratch_);
}

// Erasing keeps the remaining order, so touching_ stays sorted. No end is reported for the pairs
// dropped here.
void BulletWorld::forgetContacts(std::uint64_t id) {
  std::erase_if(touching_, [id](const Touch& t) { return t.key.a == id || t.key.b == id; });
  // An end reported in the last step must not point at a body that is going away.
  std::erase_if(ends_, [id](const ContactEnd& e) { return e.a->id() == id || e.b->id() == id; });
  std::erase_if(starts_,
                [id](const ContactStart& e) { return e.a->id() == id || e.b->id() == id; });
}

std::optional<RayHit> BulletWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggers triggers) const {
  const float length = glm::length(direction);
  // Written as negations so that NaN is refused along with zero and negative values.
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  constexpr float kFarthest = 1e5f;  // "infinite" rays stay within float precision
  const float distance = std::min(maxDistance, kFarthest);
  const glm::vec3 unit = direction / length;
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + unit * distance);
  RayCallback callback(from, to, layerMask, hitsTriggers(triggers));
  world_->rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  RayHit hit;
  hit.body = bodyOf(callback.m_collisionObject);
  hit.part = callback.part;
  hit.point = toGlm(callback.m_hitPointWorld);
  const btVector3 n = callback.m_hitNormalWorld;
  // A hit without a usable normal gets one facing back along the ray.
  hit.normal = n.length2() > 0.0f ? toGlm(n.normalized()) : -unit;
  // The fraction is of the shortened ray, so it is scaled by distance, not maxDistance: 0.25 of a
  // 10 m ray is 2.5 m.
  hit.distance = callback.m_closestHitFraction * distance;
  return hit;
}

// Tests a temporary object that never joins the world. A negative radius counts as zero.
std::vector<BodyPart> BulletWorld::overlapSphere(glm::vec3 centre, float radius,
                                                 std::uint32_t layerMask,
                                                 QueryTriggers triggers) const {
  btSphereShape sphere(std::max(radius, 0.0f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
  OverlapCallback callback(probe, layerMask, hitsTriggers(triggers));
  world_->contactTest(&probe, callback);
  std::vector<BodyPart>& found = callback.found;
  std::sort(found.begin(), found.end(), [](const BodyPart& x, const BodyPart& y) {
    return x.body->id() < y.body->id() || (x.body == y.body && x.part < y.part);
  });
  // unique removes only neighbours, so it needs the sort above, which puts equal body and part
  // pairs together.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // found refers to a member of the callback, so without the move the list would be copied.
  return std::move(found);
}

}  // namespace platform
