/*
 * Pushes a hanging body when tapped and, separately, redraws its rope line each frame from the
 * positions of the objects in ArrayPoint.
 */
#include "run/RopeSett.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "run/PlayOnce.h"

namespace {
const platform::Registration<RopeSett> registration("RopeSett", [](auto& t) {
  t.field("Rope", &RopeSett::Rope);
  t.field("LineRope", &RopeSett::LineRope);
  t.field("ArrayPoint", &RopeSett::ArrayPoint);
  t.field("AddForce", &RopeSett::AddForce);
  t.field("Sound", &RopeSett::Sound);
  t.field("OneForce", &RopeSett::OneForce);
  t.operation("Doing", &RopeSett::Doing);
});
}  // namespace

void RopeSett::onStart() {
  if (Rope) Rope->setActive(true);
}

void RopeSett::Doing() {
  playOnce(audioSourceOf(&object()), Sound);
  auto* body = object().getComponent<platform::Rigidbody>();
  if (!body) return;
  // The push follows the side the body hangs on: with AddForce (0, 0, 4) a local z of -1 gives (0,
  // 0, -4), while 0 or more gives (0, 0, 4). It adds to the current velocity, so repeated taps
  // build up.
  const bool against = !OneForce && transform().localPosition().z < 0;
  body->setVelocity(body->velocity() + (against ? -AddForce : AddForce));
}

void RopeSett::onUpdate() {
  platform::LineRenderer* line = LineRope.get();
  if (!line) return;
  if (line->positionCount() < kPoints) line->setPositionCount(kPoints);
  // A shorter ArrayPoint updates just the first points, and an empty entry leaves its point where
  // it was.
  const int n = std::min<int>(kPoints, static_cast<int>(ArrayPoint.size()));
  for (int i = 0; i < n; ++i)
    if (const auto& p = ArrayPoint[static_cast<std::size_t>(i)])
      line->setPosition(i, p->transform().position());
}
