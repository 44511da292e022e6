#include "run/Explosion.h"

#include <algorithm>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "run/AudioCentre.h"
#include "run/PlatformControl.h"
#include "run/PlayOnce.h"
#include "run/SoundCollision.h"
#include "run/TagKind.h"

namespace {
const platform::Registration<Explosion> registration("Explosion", [](auto& t) {
  t.field("ExplosionForce", &Explosion::ExplosionForce);
  t.field("Multi_radius", &Explosion::Multi_radius);
  t.field("AudioManager", &Explosion::AudioManager);
  t.field("ExplosionOfPyramide", &Explosion::ExplosionOfPyramide);
  t.field("Sparks_full", &Explosion::Sparks_full);
  t.field("Sparks_small", &Explosion::Sparks_small);
  t.field("Smoke_in", &Explosion::Smoke_in);
  t.field("Smoke_out", &Explosion::Smoke_out);
  t.field("Trails_black", &Explosion::Trails_black);
  t.field("Touched", &Explosion::Touched);
  t.state("mode", &Explosion::mode);
  t.state("lastForce", &Explosion::lastForce);
  t.operation("inStart", &Explosion::inStart);
  t.operation("StartExplosion", &Explosion::StartExplosion);
});

glm::vec3 randomSpin(platform::Random& random, float scale) {
  const float a = random.range(-1.1f, 1.1f);
  const float b = random.range(-1.1f, 1.1f);
  const float c = random.range(-1.1f, 1.1f);
  return glm::vec3(a, b, c) * scale;
}

// The effect itself only; the trails are the one effect played with its children.
void play(const platform::Ref<platform::ParticleSystem>& particles) {
  if (particles) particles->playOnly();
}
void playWithChildren(const platform::Ref<platform::ParticleSystem>& particles) {
  if (particles) particles->play();
}

void play(platform::AudioSource* source) {
  if (source && source->isActiveAndEnabled()) source->play();
}
}  // namespace

// The clip is chosen once, on the first frame or at the first blast if that comes sooner: a
// glass target's blast is switched on and set off in the same moment, before its first frame.
void Explosion::onStart() {
  chooseClip();
}

void Explosion::chooseClip() {
  if (clipChosen_) return;
  clipChosen_ = true;
  platform::AudioSource* source = audioSourceOf(&object());
  if (source && AudioManager)
    source->clip = AudioManager->ReturnAudioClip(ExplosionOfPyramide ? 1 : 2);
}

void Explosion::inStart(float force) {
  chooseClip();
  platform::AudioSource* source = audioSourceOf(&object());
  if (source) source->setPitch(engine().random().range(0.7f, 1.1f));
  if (platform::SceneObject* touched = Touched.get()) {
    const TagKind kind = tagKind(touched->tag());
    if (kind == TagKind::Glass) {
      mode = 1;
      play(Sparks_small);
      play(Smoke_in);
      playWithChildren(Trails_black);
      play(source);
    } else if (kind == TagKind::Blastable) {
      mode = 2;
      play(Sparks_full);
      play(Smoke_out);
      play(source);
    } else if (kind == TagKind::Pod) {
      play(Smoke_out);
      play(audioSourceOf(touched));
      if (auto* sound = touched->getComponent<SoundCollision>()) {
        if (PlatformControl* pod = sound->ForPods.get()) {
          pod->using_transform = false;
          pod->using_rotation = false;
          pod->startRoutine(pod->MovePods(), "MovePods");
        }
      }
    }
  }
  startRoutine(StartExplosion(force), "StartExplosion");
}

platform::Routine Explosion::StartExplosion(float force_index) {
  // Shards switched on in the same frame are in place by the next one.
  co_await platform::waitFrame();
  // The strength keeps the product: a pooled blast reused n times with factor f pushes its
  // n-th target with the authored strength times f^n (with f = 1 it never changes).
  ExplosionForce *= force_index;
  lastForce = ExplosionForce;
  const float reach = mode == 1 ? 3 * Multi_radius : mode == 2 ? 0.1f : 0.0f;
  if (mode != 1 && mode != 2) co_return;

  const glm::vec3 centre = transform().position();
  std::vector<platform::Rigidbody*> bodies;
  for (platform::Collider* c : platform::PhysicsWorld::of(engine()).overlapSphere(centre, reach)) {
    platform::Rigidbody* body = c->attachedRigidbody();
    if (body && std::find(bodies.begin(), bodies.end(), body) == bodies.end())
      bodies.push_back(body);
  }
  platform::Random& random = engine().random();
  for (platform::Rigidbody* body : bodies) {
    if (mode == 1) {
      body->setAngularVelocity(randomSpin(random, Multi_radius));
      body->addExplosionForce(lastForce * Multi_radius, centre, reach, 0);
    } else {
      body->setVelocity(body->velocity() * 0.17f);
      body->setAngularVelocity(randomSpin(random, Multi_radius));
      body->addExplosionForce(lastForce, centre, 0, 1);
      body->setVelocity(body->velocity() + glm::vec3(0, 0, random.range(5.7f, 10.7f)));
    }
  }
}
