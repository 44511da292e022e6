/*
 * A tap counts one blast, gathers the colliders that overlap a sphere round the object, gives the
 * bodies behind them an impulse, and starts a particle system found among its children.
 */
#include "app/DemoBlast.h"

#include <set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace app {

namespace {
const platform::Registration<DemoBlast> registration("DemoBlast", [](auto& t) {
  t.field("force", &DemoBlast::force);
  t.field("radius", &DemoBlast::radius);
  t.field("lift", &DemoBlast::lift);
  t.state("blasts", &DemoBlast::blasts);
});
}  // namespace

void DemoBlast::onTapped() {
  auto* physics = engine().module<platform::PhysicsWorld>();
  if (!physics) return;
  ++blasts;
  const glm::vec3 centre = transform().position();
  std::set<platform::Rigidbody*> pushed;
  for (platform::Collider* c : physics->overlapSphere(centre, radius)) {
    platform::Rigidbody* body = c->attachedRigidbody();
    // A body with several colliders turns up once per collider. insert().second is true only the
    // first time, so a body with three colliders is still pushed once, not three times as hard.
    if (body && !body->isKinematic() && pushed.insert(body).second) {
      body->addExplosionForce(force, centre, radius, lift);
    }
  }
  if (auto* particles = object().getComponentInChildren<platform::ParticleSystem>())
    particles->play();
}

}  // namespace app
