/*
 * Replaces the gravity of the engine's physics world once, on creation, so the choice reaches
 * beyond this object.
 */
#include "run/PhysicsSetup.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
const platform::Registration<PhysicsSetup> registration("PhysicsSetup", [](auto& t) {
  t.field("GravityTrue", &PhysicsSetup::GravityTrue);
  t.field("GravityFalse", &PhysicsSetup::GravityFalse);
  t.field("GravityAnti", &PhysicsSetup::GravityAnti);
  t.field("GravityDefault", &PhysicsSetup::GravityDefault);
  t.field("GravityDefaultX", &PhysicsSetup::GravityDefaultX);
  t.field("GravityDefaultY", &PhysicsSetup::GravityDefaultY);
  t.field("GravityDefaultZ", &PhysicsSetup::GravityDefaultZ);
});
}  // namespace

void PhysicsSetup::onCreate() {
  platform::PhysicsWorld& world = platform::PhysicsWorld::of(engine());
  world.setGravity(chosenGravity(world.gravity()));
}

glm::vec3 PhysicsSetup::chosenGravity(const glm::vec3& current) const {
  // Starting from the current gravity means that with no flag set the world gets its own value
  // back.
  glm::vec3 g = current;
  // These are separate tests, not an else chain, so the last set flag wins: GravityFalse with
  // GravityAnti gives (0, 9.81, 0).
  if (GravityTrue) g = {0, -9.81f, 0};
  if (GravityFalse) g = {0, 0, 0};
  if (GravityAnti) g = {0, 9.81f, 0};
  if (GravityDefault) g = {GravityDefaultX, GravityDefaultY, GravityDefaultZ};
  return g;
}
