/*
 * Stores only local poses and derives world ones on demand by walking up the parent chain; world
 * setters convert back into the parent's space. A change to a pose ends in touch(), which takes a
 * new version from the engine, and the matrix getters recompute only when the largest version
 * along the chain or the parent differs from the cached one. The hierarchy itself lives in the
 * scene objects and is changed through the engine.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {
// Readable by name (reports, --watch); objects set their pose with their own keys in content.
const Registration<Transform> registration("Transform", [](TypeBuilder<Transform>& t) {
  t.notCreatable();
  t.property("localPosition", &Transform::localPositionValue, &Transform::setLocalPosition);
  t.property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles);
  t.property("localScale", &Transform::localScaleValue, &Transform::setLocalScale);
  t.property("position", &Transform::position, &Transform::setPosition);
});
}  // namespace

// Must follow every write to the local pose: cached matrices here and in descendants notice a
// change only through the version.
void Transform::touch() {
  version_ = engine().nextTransformVersion();
}

Transform* Transform::parent() const {
  SceneObject* p = object().parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
  return static_cast<int>(object().children().size());
}

Transform* Transform::child(int index) const {
  const auto& kids = object().children();
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return &kids[index]->transform();
}

// Each part takes the first direct child of that name and never goes back: with two children "a",
// "a/b" fails if only the second holds "b". An empty path returns this transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& c : current->object().children()) {
      if (c->name() == part) {
        next = &c->transform();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  // Read before the reparent, because afterwards these getters would walk the new chain.
  const glm::vec3 p = position();
  const glm::quat r = rotation();
  const glm::vec3 s = lossyScale();
  engine().reparent(object(), parent ? &parent->object() : nullptr);
  if (keepWorldPose) {
    setPositionAndRotation(p, r);
    const glm::vec3 ps = this->parent() ? this->parent()->lossyScale() : glm::vec3(1);
    // World scale 6 under a parent scale of 2 gives a local 3. An axis where the parent's scale is
    // zero keeps the world value, avoiding a division by zero.
    localScale_ = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                            ps.z != 0 ? s.z / ps.z : s.z);
  }
  // Still needed after the touch inside setPositionAndRotation, as the scale was written later.
  touch();
}

// An object without a parent is looked up among the roots; -1 means its list does not hold it.
int Transform::siblingIndex() const {
  const SceneObject* p = object().parent();
  const auto& list = p ? p->children() : engine().rootsOf(object());
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == &object()) return static_cast<int>(i);
  }
  return -1;
}

void Transform::setSiblingIndex(int index) {
  engine().moveSibling(object(), index);
  touch();
}
void Transform::setAsLastSibling() {
  setSiblingIndex(1 << 30);
}
void Transform::setAsFirstSibling() {
  setSiblingIndex(0);
}

// The walk starts at this transform, so it counts as a child of itself, and deeper descendants
// count too.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == &other) return true;
  }
  return false;
}

void Transform::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  touch();
}
void Transform::setLocalRotation(const glm::quat& q) {
  // Turning vectors and mat4_cast assume unit length, and repeated rotate() calls would let
  // rounding errors build up.
  localRotation_ = glm::normalize(q);
  touch();
}
void Transform::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  touch();
}

glm::quat Transform::rotation() const {
  glm::quat r = localRotation_;
  for (const Transform* p = parent(); p; p = p->parent()) r = p->localRotation_ * r;
  return r;
}

// Multiplies axis by axis and ignores rotations, so under a rotated, unevenly scaled chain it only
// approximates the scale in the world matrix.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (const Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
  return s;
}

glm::vec3 Transform::position() const {
  glm::vec3 pos = localPosition_;
  for (const Transform* p = parent(); p; p = p->parent()) {
    // Scale, then rotate, then shift, as in localMatrix(): local (1,0,0) under an unrotated parent
    // at (5,0,0) with scale 2 lands at (7,0,0).
    pos = p->localRotation_ * (p->localScale_ * pos) + p->localPosition_;
  }
  return pos;
}

void Transform::setPosition(const glm::vec3& p) {
  const Transform* par = parent();
  localPosition_ = par ? par->inverseTransformPoint(p) : p;
  touch();
}

void Transform::setRotation(const glm::quat& q) {
  const Transform* par = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = glm::normalize(par ? glm::inverse(par->rotation()) * q : q);
  touch();
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  const Transform* par = parent();
  if (par) {
    localPosition_ = par->inverseTransformPoint(p);
    localRotation_ = glm::normalize(glm::inverse(par->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  touch();
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  // Drawing asks for every object's matrix every frame and most objects stand still: reuse the
  // last one while nothing along the parent chain changed.
  const Transform* p = parent();
  const std::uint64_t change = changeCount();
  // Versions start at 1 and worldAt_ at 0, so the first call computes. The parent is compared too,
  // since two different chains can share the same largest version.
  if (change == worldAt_ && p == worldParent_) return world_;
  // Composed from this one outwards, as always, so a cached matrix equals a fresh one exactly.
  glm::mat4 m = localMatrix();
  for (const Transform* a = p; a; a = a->parent()) m = a->localMatrix() * m;
  world_ = m;
  worldAt_ = change;
  worldParent_ = p;
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  // Comes first because it refreshes worldAt_ and worldParent_, which the test below relies on.
  const glm::mat4 world = localToWorldMatrix();
  // The same inverse of the same matrix as a fresh one, reused while that matrix is unchanged.
  if (inverseAt_ != worldAt_ || inverseParent_ != worldParent_) {
    inverse_ = glm::inverse(world);
    inverseAt_ = worldAt_;
    inverseParent_ = worldParent_;
  }
  return inverse_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}
// Applies rotation only, so unlike transformPoint it keeps the vector's length and ignores
// position and scale.
glm::vec3 Transform::transformDirection(const glm::vec3& d) const {
  return rotation() * d;
}
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const {
  return glm::inverse(rotation()) * d;
}

void Transform::translate(const glm::vec3& delta, Space space) {
  if (space == Space::Self) {
    // The delta is turned but not scaled, so it counts world units even under a scaled parent.
    setPosition(position() + rotation() * delta);
  } else {
    setPosition(position() + delta);
  }
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat q = quatFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case puts the turn on
    // the left.
    setLocalRotation(localRotation_ * q);
  } else {
    setRotation(q * rotation());
  }
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 f = target - position();
  // Closer than about 1e-6 units there is no usable direction to normalize, so the rotation stays
  // as it is.
  if (glm::dot(f, f) < 1e-12f) return;
  // quatLookAtLH gives a rotation whose +z looks along the direction.
  setRotation(glm::quatLookAtLH(glm::normalize(f), worldUp));
}

// An ancestor's change is not written into its children, hence the walk: versions 4 here, 9 in the
// parent and 2 in the root give 9.
std::uint64_t Transform::changeCount() const {
  std::uint64_t v = version_;
  for (const Transform* p = parent(); p; p = p->parent()) v = std::max(v, p->version_);
  return v;
}

}  // namespace platform
