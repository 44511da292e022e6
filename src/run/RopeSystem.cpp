/*
 * Builds a chain of hinged links between two ends and draws it. onCreate checks the scene data
 * through canBuild, then copies BeginJoint link by link, tying each copy to the one before and the
 * far anchor to the last. onUpdate relies on the link list and the saved count from that build to
 * place the line points.
 */
#include "run/RopeSystem.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/HingeJoint.h"
#include "run/MissingReference.h"

namespace {
const platform::Registration<RopeSystem> registration("RopeSystem", [](auto& t) {
  t.field("LineOfRope", &RopeSystem::LineOfRope);
  t.field("CountOfJoints", &RopeSystem::CountOfJoints);
  t.field("BeginJoint", &RopeSystem::BeginJoint);
  t.field("ToObject", &RopeSystem::ToObject);
  t.field("InsidePivot", &RopeSystem::InsidePivot);
  t.state("JointsToRope", &RopeSystem::JointsToRope);
  t.state("SaveCountOfJoints", &RopeSystem::SaveCountOfJoints);
  t.state("UpdateCountOfJoints", &RopeSystem::UpdateCountOfJoints);
});

// The walk starts at the object itself, so the root counts as part of its own subtree.
bool inSubtree(const platform::SceneObject* o, const platform::SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}
}  // namespace

bool RopeSystem::canBuild() {
  // A count of zero or less means no rope and is not logged; it also keeps the division in
  // onCreate away from zero.
  if (CountOfJoints <= 0) return false;
  platform::SceneObject* begin = BeginJoint.get();
  if (!begin) {
    missingReference(*this, "BeginJoint");
    return false;
  }
  if (!InsidePivot) {
    missingReference(*this, "InsidePivot");
    return false;
  }
  if (!begin->getComponent<platform::Rigidbody>()) {
    missingReference(*this, "BeginJoint's rigid body");
    return false;
  }
  // Each copy of the first link would carry this component and build a rope of its own.
  if (inSubtree(&object(), *begin)) {
    engine().log().warning("RopeSystem on \"" + object().name() +
                           "\": it lies inside its own BeginJoint and would copy itself; refused");
    return false;
  }
  return true;
}

void RopeSystem::onCreate() {
  if (!canBuild()) return;
  platform::SceneObject& begin = *BeginJoint;
  // The two extra points are the ends: 4 links need 6 points, with the first link at 0 and the
  // anchor at 5.
  if (LineOfRope) LineOfRope->setPositionCount(CountOfJoints + 2);
  // One link's share of the way, pointing from the anchor back to the start, hence subtracted
  // below. With the start at height 10, the anchor at 2 and 4 links it is 2, so the links sit at
  // 8, 6, 4 and 2.
  const glm::vec3 d =
      (begin.transform().position() - InsidePivot->position()) / static_cast<float>(CountOfJoints);
  // The loop counts CountOfJoints down to 0, so onUpdate needs this copy.
  SaveCountOfJoints = CountOfJoints;
  platform::Rigidbody* previous = begin.getComponent<platform::Rigidbody>();
  for (; CountOfJoints > 0; --CountOfJoints) {
    platform::Transform* parent = previous->transform().parent();
    // Each link is copied from BeginJoint but shares the parent of the previous link, so the links
    // are siblings rather than nested.
    platform::SceneObject& link = engine().instantiate(begin, parent);
    link.setName(begin.name() + " " + std::to_string(SaveCountOfJoints - CountOfJoints + 1));
    link.transform().setPosition(previous->transform().position() - d);
    auto* body = link.getComponent<platform::Rigidbody>();
    body->setKinematic(false);
    if (auto* hinge = link.getComponent<platform::HingeJoint>()) hinge->connectedBody = *previous;
    JointsToRope.emplace_back(body);
    previous = body;
  }
  // previous is now the last link, the one the anchor's hinge takes hold of below.
  if (auto* hinge = previous->object().getComponent<platform::HingeJoint>())
    hinge->setUseSpring(false);
  if (auto* anchor = InsidePivot->object().getComponent<platform::HingeJoint>())
    anchor->connectedBody = *previous;
}

void RopeSystem::onUpdate() {
  platform::LineRenderer* line = LineOfRope.get();
  // The saved count is set only after canBuild succeeds, so a refused rope draws nothing and never
  // indexes the empty link list.
  if (!line || SaveCountOfJoints <= 0 || !BeginJoint || !InsidePivot) return;
  line->setPosition(0, BeginJoint->transform().position());
  for (UpdateCountOfJoints = SaveCountOfJoints; UpdateCountOfJoints > 0; --UpdateCountOfJoints) {
    // Link k is stored at k - 1, because point 0 belongs to BeginJoint.
    const auto& link = JointsToRope[static_cast<std::size_t>(UpdateCountOfJoints - 1)];
    if (link) line->setPosition(UpdateCountOfJoints, link->transform().position());
  }
  line->setPosition(SaveCountOfJoints + 1, InsidePivot->position());
}
