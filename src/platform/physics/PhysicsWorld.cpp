/*
 * Mirrors active colliders, rigidbodies and hinge joints into a Bullet world and brings the
 * results back. Changes only mark components dirty; flush() rebuilds the marked ones, bodies
 * before colliders and joints last. A step flushes, pushes moved transforms in, simulates, writes
 * dynamic poses back and then tells behaviours about contacts. Solid colliders under a rigidbody
 * become parts of its one body, while other colliders get bodies of their own. Slot numbers tie
 * each component to its place in the lists and in the packed arrays beside them, so both must
 * change together.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shape.h"

namespace platform {
// Removes an item in constant time by moving the last one into its slot, so list order is not
// kept. Removing B from [A, B, C, D] gives [A, D, C] with D's slot now 1. The packed array gets
// the same move, which keeps its indices matching. An item that is not in the list is left alone.
template <class T, class Packed>
void PhysicsWorld::removeFromSlots(std::vector<T*>& list, T& item, std::vector<Packed>* packed) {
  if (item.slot_ < 0 || item.slot_ >= static_cast<int>(list.size()) || list[item.slot_] != &item) {
    return;
  }
  list[item.slot_] = list.back();
  list[item.slot_]->slot_ = item.slot_;
  list.pop_back();
  if (packed) {
    (*packed)[item.slot_] = packed->back();
    packed->pop_back();
  }
  // Cleared last: the packed move above still needs the old slot, and when the item was itself the
  // last one, the renumbering wrote its slot again.
  item.slot_ = -1;
}

namespace {

// A collider's shape placed in a body frame (a compound only when it is offset).
std::shared_ptr<const Shape> placed(const Collider::Placed& p) {
  if (!p.shape) return nullptr;
  if (p.position == glm::vec3(0.0f) && p.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    return p.shape;
  }
  return Shape::compound({Shape::Child{p.shape, p.position, p.rotation}});
}

// The conversion to Component comes first because colliderOf casts the pointer straight back to
// Component*. A void pointer made from a derived pointer need not hold the same address.
void* userOf(Component& c) {
  return static_cast<void*>(&c);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}

PhysicsWorld::~PhysicsWorld() {
  // The engine tears objects down before its modules; anything left lets go of the world here.
  for (HingeJoint* j : joints_) {
    // Hinges go first because their constraints refer to the bodies released below. Clearing
    // world_ on each component also stops its own destructor from calling back into this world.
    j->hinge_.reset();
    j->world_ = nullptr;
    j->active_ = false;
  }
  for (Collider* c : colliders_) {
    c->body_.reset();
    c->world_ = nullptr;
    c->active_ = false;
    c->owner_ = nullptr;
  }
  for (Rigidbody* rb : rigidbodies_) {
    rb->body_.reset();
    rb->world_ = nullptr;
    rb->active_ = false;
    rb->colliders_.clear();
    rb->parts_.clear();
  }
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
  // The module is created the first time something asks for it.
  if (PhysicsWorld* world = engine.module<PhysicsWorld>()) return *world;
  return engine.addModule<PhysicsWorld>();
}

// ---------------------------------------------------------------- membership

Rigidbody* PhysicsWorld::ownerOf(const Collider& c) const {
  // Finds the nearest active rigidbody, starting at the collider's own object and walking up
  // through its parents. Inactive ones are passed over, so a collider can belong to a body further
  // up.
  for (const SceneObject* o = &c.object(); o; o = o->parent()) {
    for (const auto& component : o->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(component.get());
      if (rb && rb->active_) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::markDirty(Collider& c) {
  // The flag keeps each component in the dirty list at most once, and inactive ones out of it.
  if (c.dirty_ || !c.active_) return;
  c.dirty_ = true;
  dirtyColliders_.push_back(&c);
}

void PhysicsWorld::markDirty(Rigidbody& rb) {
  if (rb.dirty_ || !rb.active_) return;
  rb.dirty_ = true;
  dirtyRigidbodies_.push_back(&rb);
}

void PhysicsWorld::addCollider(Collider& c) {
  c.world_ = this;
  c.active_ = true;
  // The slot indexes both colliders_ and colliderHasBody_, so the two must grow together.
  c.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  colliderHasBody_.push_back(0);
  c.inCompound_ = false;
  if (Rigidbody* owner = ownerOf(c)) {
    c.owner_ = owner;
    owner->colliders_.push_back(&c);
    // The owner has to rebuild too, since it decides whether this collider becomes a part of its
    // shape.
    markDirty(*owner);
  }
  markDirty(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
  if (!c.active_) return;
  if (Rigidbody* owner = c.owner_) {
    std::erase(owner->colliders_, &c);
    // The entry is nulled, not erased: until the owner is rebuilt, its shape still reports the old
    // part numbers, and erasing would shift later parts onto the wrong colliders.
    std::replace(owner->parts_.begin(), owner->parts_.end(), &c, static_cast<Collider*>(nullptr));
    markDirty(*owner);
  }
  c.owner_ = nullptr;
  c.inCompound_ = false;
  c.body_.reset();
  c.active_ = false;
  if (c.dirty_) {
    // Leaves no pointer in the queue to a collider that may be about to be destroyed.
    std::erase(dirtyColliders_, &c);
    c.dirty_ = false;
  }
  removeFromSlots(colliders_, c, &colliderHasBody_);
  c.world_ = nullptr;
}

void PhysicsWorld::addRigidbody(Rigidbody& rb) {
  rb.world_ = this;
  rb.active_ = true;
  rb.slot_ = static_cast<int>(rigidbodies_.size());
  rigidbodies_.push_back(&rb);
  rigidbodySync_.push_back(BodySync{&rb.transform(), &rb.object()});
  // Colliders already active on this object and its children now belong to this body.
  for (Collider* c : rb.object().getComponentsInChildren<Collider>()) {
    // Skips colliders that are inactive, already owned by this body, or closer to another active
    // rigidbody. A child object with its own active Rigidbody therefore keeps its colliders.
    if (!c->active_ || ownerOf(*c) != &rb || c->owner_ == &rb) continue;
    if (Rigidbody* previous = c->owner_) {
      std::erase(previous->colliders_, c);
      std::replace(previous->parts_.begin(), previous->parts_.end(), c,
                   static_cast<Collider*>(nullptr));
      markDirty(*previous);
    }
    c->owner_ = &rb;
    rb.colliders_.push_back(c);
    markDirty(*c);
  }
  markDirty(rb);
}

void PhysicsWorld::removeRigidbody(Rigidbody& rb) {
  if (!rb.active_) return;
  // Must come before the loop, because ownerOf skips inactive rigidbodies and would otherwise hand
  // the colliders back to this one.
  rb.active_ = false;
  // Its colliders go to the next body up the hierarchy, or become static.
  for (Collider* c : rb.colliders_) {
    c->owner_ = ownerOf(*c);
    c->inCompound_ = false;
    if (c->owner_) {
      c->owner_->colliders_.push_back(c);
      markDirty(*c->owner_);
    }
    markDirty(*c);
  }
  rb.colliders_.clear();
  rb.parts_.clear();
  if (rb.body_) {
    // Saved so that a dynamic body created when the component is enabled again starts with the
    // same motion.
    rb.velocity_ = rb.body_->velocity();
    rb.angularVelocity_ = rb.body_->angularVelocity();
  }
  rb.body_.reset();
  if (rb.dirty_) {
    std::erase(dirtyRigidbodies_, &rb);
    rb.dirty_ = false;
  }
  removeFromSlots(rigidbodies_, rb, &rigidbodySync_);
  rb.world_ = nullptr;
}

void PhysicsWorld::addJoint(HingeJoint& j) {
  j.world_ = this;
  j.active_ = true;
  // No hinge is made here; that happens in update(), which the next flush calls.
  j.slot_ = static_cast<int>(joints_.size());
  joints_.push_back(&j);
}

void PhysicsWorld::removeJoint(HingeJoint& j) {
  if (!j.active_) return;
  j.hinge_.reset();
  j.active_ = false;
  removeFromSlots(joints_, j);
  j.world_ = nullptr;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::flush() {
  // Loops because rebuilding a rigidbody can mark colliders whose role changed.
  while (!dirtyRigidbodies_.empty() || !dirtyColliders_.empty()) {
    // Bodies first: they decide which colliders are their parts.
    std::vector<Rigidbody*> bodies;
    // Working on a swapped-out list lets a rebuild mark more components without disturbing this
    // iteration.
    bodies.swap(dirtyRigidbodies_);
    for (Rigidbody* rb : bodies) {
      // Cleared before the rebuild so that a mark made during it is queued again and not dropped.
      rb->dirty_ = false;
      rebuild(*rb);
    }
    std::vector<Collider*> colliders;
    colliders.swap(dirtyColliders_);
    for (Collider* c : colliders) {
      c->dirty_ = false;
      rebuild(*c);
    }
  }
  // Runs on every flush, even with nothing dirty, because connectedBody is a plain field whose
  // changes mark nothing.
  for (HingeJoint* j : joints_) j->update();
}

void PhysicsWorld::rebuild(Rigidbody& rb) {
  if (!rb.active_) return;
  const bool dynamic = !rb.kinematic_;
  // One solid collider is enough to make the whole body solid; its triggers then get separate
  // bodies.
  const bool anySolid = std::any_of(rb.colliders_.begin(), rb.colliders_.end(),
                                    [](const Collider* c) { return !c->trigger_; });
  Transform& t = rb.transform();
  const glm::vec3 position = t.position();
  const glm::quat rotation = t.rotation();
  // For a unit quaternion the conjugate is the inverse, so this turns world directions into the
  // body's frame.
  const glm::quat toBody = glm::conjugate(rotation);

  rb.parts_.clear();
  std::vector<Shape::Child> children;
  for (Collider* c : rb.colliders_) {
    // With solid parts, triggers ride along as bodies of their own; an all-trigger body is one
    // trigger.
    const bool part = !anySolid || !c->trigger_;
    // A collider is queued when its role changes, to gain or drop its own body. Riding triggers
    // are queued every time, so they are rebuilt after this body exists and can be told to ignore
    // it.
    if (part != c->inCompound_ || !part) {
      c->inCompound_ = part;
      markDirty(*c);
    }
    if (!part) continue;
    const glm::vec3 scale = c->transform().lossyScale();
    const Collider::Placed p = c->buildShape(scale, dynamic);
    c->builtScale_ = scale;
    // Skipped before a part number is given out, so parts_ and children stay index for index the
    // same.
    if (!p.shape) continue;
    glm::vec3 offset(0.0f);
    glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    if (&c->object() != &rb.object()) {
      // World offset brought into the body's frame. With the body at (1, 0, 0) turned 90 degrees
      // about Y and the collider at (1, 0, -2), the world offset (0, 0, -2) becomes (2, 0, 0).
      offset = toBody * (c->transform().position() - position);
      turn = toBody * c->transform().rotation();
    }
    // The part number is the child's index in the compound, which colliderOf uses to get from a
    // contact back to the collider.
    c->part_ = static_cast<int>(rb.parts_.size());
    rb.parts_.push_back(c);
    // The shape's own offset within its collider is turned with the collider, then added to the
    // collider's offset in the body.
    children.push_back(Shape::Child{p.shape, offset + turn * p.position, turn * p.rotation});
  }
  std::shared_ptr<const Shape> shape;
  if (children.size() == 1) {
    const Shape::Child& only = children[0];
    shape = only.position == glm::vec3(0.0f) && only.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                ? only.shape
                : Shape::compound(std::move(children));
  } else if (!children.empty()) {
    shape = Shape::compound(std::move(children));
  }
  const bool trigger = !anySolid && !rb.parts_.empty();
  const BodyType type = dynamic ? BodyType::Dynamic : BodyType::Kinematic;
  if (!rb.body_) {
    BodySettings s;
    s.type = type;
    s.shape = shape;
    s.position = position;
    s.rotation = rotation;
    s.mass = rb.mass_;
    s.layer = rb.object().layer();
    s.trigger = trigger;
    s.user = userOf(rb);
    rb.body_ = world_.createBody(s);
    rb.applySettings();
    if (dynamic) {
      rb.body_->setVelocity(rb.velocity_);
      rb.body_->setAngularVelocity(rb.angularVelocity_);
    }
  } else {
    // An existing body is updated in place, so hinges built on it keep a valid body with the same
    // id.
    rb.body_->setShape(shape);
    rb.body_->setType(type);
    rb.body_->setTrigger(trigger);
    rb.applySettings();
    rb.applyHeldVelocities();
  }
  rb.builtScale_ = t.lossyScale();
  // Makes the next syncFromBullet write a dynamic body's pose at least once, even if it is asleep
  // by then.
  rb.awake_ = true;
  BodySync& sync = rigidbodySync_[rb.slot_];
  sync.synced = t.changeCount();
  sync.layer = rb.body_->layer();
  sync.hasBody = true;
  sync.dynamic = dynamic;
}

void PhysicsWorld::rebuild(Collider& c) {
  if (!c.active_) return;
  if (c.owner_ && c.inCompound_) {
    // A part lives in its owner's shape, so a body of its own would be a duplicate. The cleared
    // flag makes syncToBullet pass over it.
    c.body_.reset();
    colliderHasBody_[c.slot_] = 0;
    return;
  }
  Transform& t = c.transform();
  const glm::vec3 scale = t.lossyScale();
  // Passing false for dynamic lets a concave mesh keep its triangles, as this body is static or
  // kinematic.
  const std::shared_ptr<const Shape> shape = placed(c.buildShape(scale, false));
  // A trigger riding on a body with solid parts moves as a kinematic body; others are static.
  const BodyType type = c.owner_ ? BodyType::Kinematic : BodyType::Static;
  if (!c.body_) {
    BodySettings s;
    s.type = type;
    s.shape = shape;
    s.position = t.position();
    s.rotation = t.rotation();
    s.layer = c.object().layer();
    s.trigger = c.trigger_;
    s.user = userOf(c);
    c.body_ = world_.createBody(s);
  } else {
    c.body_->setShape(shape);
    c.body_->setType(type);
    c.body_->setTrigger(c.trigger_);
    c.body_->setPose(t.position(), t.rotation());
  }
  // Stops a trigger from reporting contact with the body that carries it. This needs the owner's
  // body to exist already, which the order in flush() provides.
  if (c.owner_ && c.owner_->body_) c.body_->ignoreContactsWith(*c.owner_->body_);
  colliderHasBody_[c.slot_] = 1;
  c.syncedChange_ = t.changeCount();
  c.builtScale_ = scale;
}

void PhysicsWorld::syncToBullet() {
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    // The packed flag rules out colliders without a body before the collider itself is touched.
    if (!colliderHasBody_[i]) continue;
    Collider* c = colliders_[i];
    Body* body = c->body_.get();
    const int layer = c->object().layer();
    if (body->layer() != layer) body->setLayer(layer);
    Transform& t = c->transform();
    const std::uint64_t change = t.changeCount();
    // An equal change count means the transform has not been touched since the last sync.
    if (change == c->syncedChange_) continue;
    c->syncedChange_ = change;
    // Scale is baked into the shape, so moving the body is not enough when it changes.
    if (t.lossyScale() != c->builtScale_) {
      rebuild(*c);
      continue;
    }
    body->moveTo(t.position(), t.rotation());
  }
  for (std::size_t i = 0; i < rigidbodies_.size(); ++i) {
    BodySync& sync = rigidbodySync_[i];
    if (!sync.hasBody) continue;
    const int layer = sync.object->layer();
    if (sync.layer != layer) {
      Body& body = *rigidbodies_[i]->body_;
      body.setLayer(layer);
      sync.layer = body.layer();
    }
    Transform& t = *sync.transform;
    const std::uint64_t change = t.changeCount();
    if (change == sync.synced) continue;
    sync.synced = change;
    Rigidbody* rb = rigidbodies_[i];
    Body* body = rb->body_.get();
    if (t.lossyScale() != rb->builtScale_) {
      rebuild(*rb);
      flush();  // its colliders may have changed roles
      continue;
    }
    // Kinematic bodies travel to their transform (and push); moved dynamic ones are placed.
    if (rb->kinematic_) {
      body->moveTo(t.position(), t.rotation());
    } else {
      body->setPose(t.position(), t.rotation());
      rb->awake_ = true;
    }
  }
}

void PhysicsWorld::syncFromBullet() {
  for (std::size_t i = 0; i < rigidbodies_.size(); ++i) {
    if (!rigidbodySync_[i].dynamic) continue;
    Rigidbody* rb = rigidbodies_[i];
    Body* body = rb->body_.get();
    if (!body) continue;
    // Sleeping bodies stand still; the step that put one to sleep still moved it.
    const bool awake = !body->isSleeping();
    if (!awake && !rb->awake_) continue;
    rb->awake_ = awake;
    Transform& t = rb->transform();
    t.setPositionAndRotation(body->position(), body->rotation());
    // Records the count after this write, so the next syncToBullet does not mistake the simulated
    // pose for a move made by a script and place the body again.
    rigidbodySync_[i].synced = t.changeCount();
  }
}

Collider* PhysicsWorld::colliderOf(const Body& body, int part) const {
  // The user pointer is a Rigidbody for a compound or a Collider for a body of its own. For a
  // rigidbody the part number selects the collider, giving null if it is out of range or that
  // collider was removed since the last rebuild; otherwise the part is ignored.
  Component* owner = static_cast<Component*>(body.user());
  if (auto* rb = dynamic_cast<Rigidbody*>(owner)) {
    return part >= 0 && part < static_cast<int>(rb->parts_.size()) ? rb->parts_[part] : nullptr;
  }
  return dynamic_cast<Collider*>(owner);
}

// ---------------------------------------------------------------- steps and contacts

void PhysicsWorld::physicsStep(float /*dt*/) {
  // Flushing first gives every later stage bodies that match their components. Contacts come last,
  // so handlers see transforms as the step left them.
  flush();
  syncToBullet();
  world_.step();
  syncFromBullet();
  deliverContacts();
}

void PhysicsWorld::deliverContacts() {
  // The list of the last step is reused (handlers cannot start another step).
  std::vector<ContactEvent> events;
  // Borrows the member's storage to save an allocation per step; it is swapped back on both ways
  // out.
  events.swap(events_);
  events.clear();
  using Kind = ContactEvent::Kind;
  // Resolves both bodies to colliders now and holds them as Refs, because a handler may destroy
  // either one before its event is told. Events with an unresolved side are dropped.
  const auto add = [&](Kind kind, const Body& a, int partA, const Body& b, int partB,
                       const ContactStart& contact) {
    Collider* ca = colliderOf(a, partA);
    Collider* cb = colliderOf(b, partB);
    if (ca && cb)
      events.push_back(ContactEvent{kind, Ref<Collider>(ca), Ref<Collider>(cb), contact});
  };
  // The whole list is built before any handler runs, in a fixed order: trigger enters, trigger
  // exits, then collision enters.
  for (const ContactStart& s : world_.contactStarts()) {
    if (s.trigger) add(Kind::TriggerEnter, *s.a, s.partA, *s.b, s.partB, s);
  }
  for (const ContactEnd& e : world_.contactEnds()) {
    if (e.trigger) add(Kind::TriggerExit, *e.a, e.partA, *e.b, e.partB, ContactStart{});
  }
  for (const ContactStart& s : world_.contactStarts()) {
    if (!s.trigger) add(Kind::CollisionEnter, *s.a, s.partA, *s.b, s.partB, s);
  }
  if (events.empty()) {
    events_.swap(events);
    return;
  }

  // Handlers may deactivate or destroy things: every side is checked as it is told.
  const auto live = [](Collider* c) { return c && c->active_ && c->object().activeInHierarchy(); };
  // Catches per behaviour, so one that throws is logged and the others on the object are still
  // told.
  const auto tell = [this](Collider& self, const auto& fn) {
    const auto guardedCall = [&](Behaviour& b) {
      try {
        fn(b);
      } catch (const std::exception& e) {
        engine_.log().error(b.typeName() + " on '" + self.object().name() +
                            "' failed on a contact: " + e.what());
      }
    };
    // By reference: a std::function keeps it without allocating.
    self.object().forEachBehaviour(std::ref(guardedCall));
  };
  for (const ContactEvent& e : events) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? e.a.get() : e.b.get();
      Collider* other = side == 0 ? e.b.get() : e.a.get();
      // Checked again for each side: if the first side's handler destroys or disables either
      // collider, the second side is not told.
      if (!live(self) || !live(other)) continue;
      switch (e.kind) {
        case Kind::TriggerEnter:
          tell(*self, [&](Behaviour& b) { b.onTriggerEnter(*other); });
          break;
        case Kind::TriggerExit:
          tell(*self, [&](Behaviour& b) { b.onTriggerExit(*other); });
          break;
        case Kind::CollisionEnter: {
          Collision c;
          c.collider = other;
          c.object = &other->object();
          c.rigidbody = other->attachedRigidbody();
          c.thisCollider = self;
          // Both sides get the same contact seen from their own end. If A falls at (0, -3, 0) onto
          // a resting B, A is told a relative velocity of (0, 3, 0) and B is told (0, -3, 0).
          c.velocity = side == 0 ? e.contact.velocityA : e.contact.velocityB;
          c.otherVelocity = side == 0 ? e.contact.velocityB : e.contact.velocityA;
          c.relativeVelocity = c.otherVelocity - c.velocity;
          c.point = e.contact.point;
          // Flipped for the second side, so it points from the other collider towards the one
          // being told.
          c.normal = side == 0 ? e.contact.normal : -e.contact.normal;
          tell(*self, [&](Behaviour& b) { b.onCollisionEnter(c); });
          break;
        }
      }
    }
  }
  // Drops the Refs but keeps the capacity for the next step.
  events.clear();
  events_.swap(events);
}

// ---------------------------------------------------------------- queries and taps

RaycastHit PhysicsWorld::toHit(const RayHit& hit) const {
  RaycastHit out;
  out.point = hit.point;
  out.normal = hit.normal;
  out.distance = hit.distance;
  out.collider = hit.body ? colliderOf(*hit.body, hit.part) : nullptr;
  // The collider is null when the part's collider has been removed, and then no object or
  // rigidbody is filled in.
  if (out.collider) {
    out.rigidbody = out.collider->attachedRigidbody();
    out.object = &out.collider->object();
  }
  return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
  // Builds pending shapes and bodies so the query sees them. A transform that has merely moved is
  // sent to its body by syncToBullet during a step, not here.
  flush();
  const auto hit = world_.raycast(origin, direction, maxDistance, layerMask, triggers);
  if (!hit) return std::nullopt;
  return toHit(*hit);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
  return raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::optional<Ray> PhysicsWorld::screenPointToRay(const glm::vec2& pixel) const {
  const Camera* camera = engine_.mainCamera();
  if (!camera) return std::nullopt;
  return camera->screenPointToRay(pixel);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& centre, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
  flush();
  std::vector<Collider*> out;
  for (const BodyPart& p : world_.overlapSphere(centre, radius, layerMask, triggers)) {
    Collider* c = colliderOf(*p.body, p.part);
    // Several parts found can resolve to one collider, so repeats are dropped and the order of
    // first finds is kept.
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

Collider* PhysicsWorld::tapTarget(const glm::vec2& pixel) {
  const Camera* camera = engine_.mainCamera();
  if (!camera) return nullptr;
  const Ray ray = camera->screenPointToRay(pixel);
  // The ray covers the depth between the clip planes: near 0.1 and far 100 give a reach of 99.9.
  const float reach = camera->farClipPlane - camera->nearClipPlane;
  const auto hit = raycast(ray, reach, kDefaultRaycastLayers);
  // The layer is tested again on the collider's own object, because a compound body has a single
  // layer, that of its rigidbody's object. A hit rejected here ends the tap; nothing behind it is
  // tried.
  if (!hit || !hit->collider || hit->object->layer() == 2) return nullptr;
  return hit->collider;
}

void PhysicsWorld::afterPhysics() {
  if (taps_.empty()) return;
  std::vector<glm::vec2> taps;
  // Taken out first, so a tap queued by a handler waits for the next call and cannot disturb this
  // loop.
  taps.swap(taps_);
  for (const glm::vec2& pixel : taps) {
    // Each tap is resolved only when its turn comes, so it sees what the handlers of earlier taps
    // added or removed.
    Collider* target = tapTarget(pixel);
    if (!target) continue;
    SceneObject& object = target->object();
    object.forEachBehaviour([&](Behaviour& b) {
      try {
        b.onTapped();
      } catch (const std::exception& e) {
        engine_.log().error(b.typeName() + " on '" + object.name() +
                            "' failed on a tap: " + e.what());
      }
    });
  }
}

}  // namespace platform
