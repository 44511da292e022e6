#include "platform/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace platform {

void ParticleSimulation::play() {
  playing_ = true;
  time_ = 0.0f;
  emitDebt_ = 0.0f;
}

void ParticleSimulation::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) particles_.clear();
}

int ParticleSimulation::cap(int budget) const {
  return std::max(0, std::min(settings.maxParticles, budget));
}

float ParticleSimulation::sizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * (1.0f + (settings.sizeAtEnd - 1.0f) * t);
}

glm::vec4 ParticleSimulation::colorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  glm::vec4 c = p.color;
  // Fade in over the first tenth of life so new particles do not pop.
  const float fadeIn = std::min(1.0f, t * 10.0f);
  c.w *= fadeIn * (1.0f + (settings.alphaAtEnd - 1.0f) * t);
  return c;
}

void ParticleSimulation::emit(int count, const glm::mat4& emitterToWorld, int budget) {
  const int room = cap(budget) - static_cast<int>(particles_.size());
  count = std::min(count, room);
  if (count > 0 && particles_.capacity() == 0) {
    // Room for the steady crowd at once instead of growing towards it: emitters come and go
    // with every shattered target.
    const float steady = settings.emissionRate * settings.startLifetime;
    int expected = steady > 0.0f && steady < 1e6f ? static_cast<int>(std::ceil(steady)) : 0;
    for (const ParticleBurst& b : settings.bursts) expected += std::max(0, b.count);
    particles_.reserve(static_cast<size_t>(std::clamp(expected, count, cap(budget))));
  }
  const glm::vec3 origin = settings.worldSpace ? glm::vec3(emitterToWorld[3]) : glm::vec3(0.0f);
  const glm::mat3 axes = settings.worldSpace ? glm::mat3(emitterToWorld) : glm::mat3(1.0f);
  const float cone = glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f));
  for (int i = 0; i < count; ++i) {
    // A direction inside the cone around +z, uniform over the cap of the sphere.
    const float cosMax = std::cos(cone);
    const float z = 1.0f - random_.unit() * (1.0f - cosMax);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float phi = random_.unit() * glm::two_pi<float>();
    glm::vec3 direction(r * std::cos(phi), r * std::sin(phi), z);
    direction = axes * direction;
    const float dirLength = glm::length(direction);
    if (dirLength > 0.0f) direction /= dirLength;
    Particle p;
    p.position = origin + axes * (random_.direction() * settings.shapeRadius * random_.unit());
    p.velocity = direction * settings.startSpeed;
    p.lifetime = std::max(0.01f, settings.startLifetime);
    p.size = settings.startSize * (1.0f + settings.startSizeSpread * random_.range(-1.0f, 1.0f));
    p.rotation = random_.unit() * glm::two_pi<float>();
    p.color = settings.startColor;
    particles_.push_back(p);
  }
}

void ParticleSimulation::step(float dt, const glm::mat4& emitterToWorld, int budget) {
  if (dt < 0.0f) dt = 0.0f;
  // Age and move what is alive.
  const glm::vec3 gravity(0.0f, -9.81f * settings.gravity, 0.0f);
  const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // A lowered budget (quality change) takes effect at once.
  const int limit = cap(budget);
  if (static_cast<int>(particles_.size()) > limit) {
    particles_.erase(particles_.begin(), particles_.end() - limit);
  }
  if (!playing_) return;

  const float before = time_ - settings.startDelay;
  time_ += dt;
  const float after = time_ - settings.startDelay;
  if (after <= 0.0f) return;
  const float duration = std::max(settings.duration, 1e-3f);
  if (!settings.looping && before >= duration) {
    playing_ = false;
    return;
  }

  // Bursts whose time falls in (before, after], cycle by cycle.
  const float from = std::max(before, 0.0f);
  const float to = settings.looping ? after : std::min(after, duration);
  if (!settings.bursts.empty()) {
    // Counted in double, and at most kMaxBurstCycles per step, so no start delay or duration a
    // file gives can make this loop long (cycles past the cap would only re-emit into a full
    // system; at huge times neighbouring cycles are even the same double).
    constexpr int kMaxBurstCycles = 64;
    const double lastCycle = settings.looping ? std::floor(double(to) / duration) : 0.0;
    const double firstCycle = std::floor(double(from) / duration);
    const double span = lastCycle - firstCycle;  // NaN when both are infinite: no extra cycle
    const int cycles = span >= 1.0 ? static_cast<int>(std::min(span, double(kMaxBurstCycles))) : 0;
    for (int k = cycles; k >= 0; --k) {
      const double cycle = lastCycle - k;
      for (const ParticleBurst& burst : settings.bursts) {
        const float at = static_cast<float>(cycle * duration + burst.time);
        // A burst at 0 fires on the first step after play.
        const bool due = (at > from || (at == 0.0f && before <= 0.0f)) && at <= to;
        if (due) emit(burst.count, emitterToWorld, budget);
      }
    }
  }
  // Never more owed than the system can hold, so the count always fits an int.
  const float owed = emitDebt_ + settings.emissionRate * (to - from);
  emitDebt_ = owed > 0.0f ? std::min(owed, static_cast<float>(cap(budget)) + 1.0f) : 0.0f;
  const int steady = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(steady);
  emit(steady, emitterToWorld, budget);

  if (!settings.looping && after >= duration) playing_ = false;
}

}  // namespace platform
