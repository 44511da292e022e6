/*
 * Exposes a particle emitter's fields and operations under registered names and drives its
 * ParticleSimulation from them. The component's public fields are the master copy: they are copied
 * into the simulation at creation and again before each step or manual emission, so an edited
 * field takes effect at the next of these. Enabling adds the component to the Renderer, and
 * disabling or destroying it takes it out again.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {
const Registration<ParticleSystem> registration(
    "ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
      t.field("duration", &ParticleSystem::duration);
      t.field("looping", &ParticleSystem::looping);
      t.field("playOnAwake", &ParticleSystem::playOnAwake);
      t.field("startDelay", &ParticleSystem::startDelay);
      t.field("startLifetime", &ParticleSystem::startLifetime);
      t.field("startSpeed", &ParticleSystem::startSpeed);
      t.field("startSize", &ParticleSystem::startSize);
      t.field("startSizeSpread", &ParticleSystem::startSizeSpread);
      t.field("startColor", &ParticleSystem::startColor);
      t.field("gravityModifier", &ParticleSystem::gravityModifier);
      t.field("drag", &ParticleSystem::drag);
      t.field("emissionRate", &ParticleSystem::emissionRate);
      t.field("bursts", &ParticleSystem::bursts);
      t.field("maxParticles", &ParticleSystem::maxParticles);
      t.field("coneAngle", &ParticleSystem::coneAngle);
      t.field("shapeRadius", &ParticleSystem::shapeRadius);
      t.field("sizeAtEnd", &ParticleSystem::sizeAtEnd);
      t.field("alphaAtEnd", &ParticleSystem::alphaAtEnd);
      t.field("worldSpace", &ParticleSystem::worldSpace);
      t.field("additive", &ParticleSystem::additive);
      t.field("texture", &ParticleSystem::texture);
      t.operation("Play", &ParticleSystem::play);
      t.operation("Stop", &ParticleSystem::stop);  // argument: clear the particles too
      t.operation("Clear", &ParticleSystem::clear);
      t.operation("Emit", &ParticleSystem::emit);
    });
}  // namespace

// Copies one way, so a value written straight into the simulation's settings is lost at the next
// sync. additive and texture stay behind because the simulation has no use for them.
void ParticleSystem::syncSettings() {
  ParticleSettings& s = simulation_.settings;
  s.duration = duration;
  s.looping = looping;
  s.startDelay = startDelay;
  s.startLifetime = startLifetime;
  s.startSpeed = startSpeed;
  s.startSize = startSize;
  s.startSizeSpread = startSizeSpread;
  s.startColor = startColor.vec();
  s.gravity = gravityModifier;
  s.drag = drag;
  s.emissionRate = emissionRate;
  // The list is reassigned only when it differs. Sizes are compared first because std::equal reads
  // as many elements from s.bursts as bursts has.
  if (s.bursts.size() != bursts.size() ||
      !std::equal(bursts.begin(), bursts.end(), s.bursts.begin(),
                  [](const ParticleBurst& a, const ParticleBurst& b) {
                    return a.time == b.time && a.count == b.count;
                  })) {
    s.bursts = bursts;
  }
  s.maxParticles = maxParticles;
  s.coneAngle = coneAngle;
  s.shapeRadius = shapeRadius;
  s.sizeAtEnd = sizeAtEnd;
  s.alphaAtEnd = alphaAtEnd;
  s.worldSpace = worldSpace;
}

void ParticleSystem::play() {
  // playOnly rather than play, or each child would walk its own children again and restart them
  // repeatedly.
  for (ParticleSystem* p : object().getComponentsInChildren<ParticleSystem>(true)) p->playOnly();
}

void ParticleSystem::stop(bool clearParticles) {
  for (ParticleSystem* p : object().getComponentsInChildren<ParticleSystem>(true)) {
    p->simulation_.stop(clearParticles);
  }
}

// Unlike stop(true), this leaves the children alone and does not end emission.
void ParticleSystem::clear() {
  simulation_.clear();
}

void ParticleSystem::emit(int count) {
  syncSettings();
  // Works on a stopped system too: the new particles make it alive, so simulate steps it again.
  // With maxParticles 1000, a last budget of 200 and 150 alive, emit(80) adds 50.
  simulation_.emit(count, transform().localToWorldMatrix(), lastBudget_);
}

void ParticleSystem::simulate(float dt, int budget) {
  // Stored before the early return so that emit on an idle system uses the current budget.
  lastBudget_ = budget;
  // A stopped system with nothing in flight has nothing to step (levels keep many spent ones).
  if (!simulation_.isAlive()) return;
  syncSettings();
  simulation_.step(dt, transform().localToWorldMatrix(), budget);
}

void ParticleSystem::onCreate() {
  // Seeded from the run's seed (not drawn from the game's random numbers, which it would shift)
  // so runs with the same --seed look the same.
  simulation_ = ParticleSimulation(Renderer::of(engine()).nextEffectSeed());
  // The assignment above also replaced the settings with defaults.
  syncSettings();
  // Starts this system alone; play() would also start children whose playOnAwake is false.
  if (playOnAwake) simulation_.play();
}

void ParticleSystem::onEnable() {
  Renderer::of(engine()).add(*this);
}
void ParticleSystem::onDisable() {
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}
void ParticleSystem::onDestroy() {
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}

}  // namespace platform
