/*
 * Swaps rooms when a collider whose own object carries the Camera tag enters. A missing ThisRoom
 * is reported but does not keep the next room from being switched on.
 */
#include "course/DestroyRoom.h"

#include "names/Tags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "run/MissingReference.h"

namespace {
const platform::Registration<DestroyRoom> registration("DestroyRoom", [](auto& t) {
  t.field("ThisRoom", &DestroyRoom::ThisRoom);
  t.field("NextRoom", &DestroyRoom::NextRoom);
  t.field("Last", &DestroyRoom::Last);
});
}  // namespace

void DestroyRoom::onTriggerEnter(platform::Collider& other) {
  if (other.object().tag() != names::tag::Camera) return;
  if (ThisRoom)
    ThisRoom->destroy();
  else
    missingReference(*this, "ThisRoom");
  // Leaving here means a last room may have NextRoom empty without a report.
  if (Last) return;
  if (NextRoom)
    NextRoom->setActive(true);
  else
    missingReference(*this, "NextRoom");
}
