/*
 * Keeps a Bullet hinge in step with the two rigidbodies it joins. PhysicsWorld calls update() on
 * its joints at the end of each flush, once bodies are built; update() compares the current body
 * ids with those the hinge was made from and re-makes it when they differ. Anchor and axis setters
 * just drop the hinge for the next flush to rebuild, while spring setters change the live one.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {
const Registration<HingeJoint> registration("HingeJoint", [](auto& t) {
  t.field("connectedBody", &HingeJoint::connectedBody);
  t.property("anchor", &HingeJoint::anchor, &HingeJoint::setAnchor);
  t.property("axis", &HingeJoint::axis, &HingeJoint::setAxis);
  t.property("useSpring", &HingeJoint::useSpring, &HingeJoint::setUseSpring);
  t.property("spring", &HingeJoint::spring, &HingeJoint::setSpring);
});

void readNumber(const Json& j, const char* key, float& out, LoadContext& ctx) {
  if (!j.contains(key)) return;
  ctx.pushPath(std::string(".") + key);
  FieldTraits<float>::read(j.at(key), out, ctx);
  ctx.popPath();
}
}  // namespace

void FieldTraits<JointSpring>::read(const Json& j, JointSpring& out, LoadContext& ctx) {
  if (!j.is_object()) ctx.fail("expected {\"spring\", \"damper\", \"targetPosition\"}");
  for (const auto& item : j.items()) {
    if (item.key() != "spring" && item.key() != "damper" && item.key() != "targetPosition") {
      ctx.fail("unknown key '" + item.key() + "' (spring, damper, targetPosition)");
    }
  }
  // Starts from the defaults, so a key left out resets its value instead of keeping the old one.
  out = JointSpring{};
  readNumber(j, "spring", out.spring, ctx);
  readNumber(j, "damper", out.damper, ctx);
  readNumber(j, "targetPosition", out.targetPosition, ctx);
}

Json FieldTraits<JointSpring>::write(const JointSpring& s) {
  return Json{{"spring", s.spring}, {"damper", s.damper}, {"targetPosition", s.targetPosition}};
}

HingeJoint::~HingeJoint() {
  if (world_) world_->removeJoint(*this);
}

void HingeJoint::onEnable() {
  // addJoint sets world_, which the flush on the next line relies on.
  PhysicsWorld::of(engine()).addJoint(*this);
  world_->flush();
}

void HingeJoint::onDisable() {
  if (world_) world_->removeJoint(*this);
}

void HingeJoint::setAnchor(const glm::vec3& anchor) {
  anchor_ = anchor;
  // The anchor is baked into the constraint's frames when it is constructed, so the hinge has to
  // be made again.
  hinge_.reset();
}

void HingeJoint::setAxis(const glm::vec3& axis) {
  axis_ = axis;
  hinge_.reset();
}

void HingeJoint::setUseSpring(bool use) {
  useSpring_ = use;
  if (hinge_) {
    hinge_->setSpring(useSpring_,
                      HingeSpring{spring_.spring, spring_.damper, spring_.targetPosition});
  }
}

void HingeJoint::setSpring(const JointSpring& spring) {
  spring_ = spring;
  setUseSpring(useSpring_);
}

float HingeJoint::angle() const {
  return hinge_ ? hinge_->angle() : 0.0f;
}

void HingeJoint::update() {
  if (!active_) return;
  // Looked up again only when the one found last is gone (as getComponent would find then).
  if (!own_) own_ = Ref<Rigidbody>(object().getComponent<Rigidbody>());
  Rigidbody* own = own_.get();
  Body* body = own ? own->body_.get() : nullptr;
  Rigidbody* other = connectedBody.get();
  Body* otherBody = other ? other->body_.get() : nullptr;
  // Id 0 stands for no body, which is also what builtConnected_ holds for a hinge to the world.
  const std::uint64_t bodyId = body ? body->id() : 0;
  const std::uint64_t otherId = otherBody ? otherBody->id() : 0;
  if (hinge_ && bodyId == builtBody_) {
    if (hinge_->active() && otherId == builtConnected_) return;      // unchanged
    if (!hinge_->active() && builtWithConnected_ && !other) return;  // connected body gone: slack
  }
  // Takes the old constraint out of the world before its replacement is constructed.
  hinge_.reset();
  if (!body) return;
  if (other && !otherBody) return;  // waits for the connected body to be made
  // Bodies carry no scale, so it goes into the anchor: (0, 1, 0) on an object scaled by 2 becomes
  // (0, 2, 0).
  hinge_ = std::make_unique<Hinge>(*body, otherBody, anchor_ * transform().lossyScale(), axis_);
  hinge_->setSpring(useSpring_,
                    HingeSpring{spring_.spring, spring_.damper, spring_.targetPosition});
  builtBody_ = bodyId;
  builtConnected_ = otherId;
  builtWithConnected_ = other != nullptr;
}

}  // namespace platform
