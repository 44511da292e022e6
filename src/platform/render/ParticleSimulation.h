#pragma once
// The CPU simulation of one particle emitter: emission over time, bursts, a cone or sphere of
// start directions, gravity, drag, size and alpha over the particle's life. Plain data in and
// out, so it runs the same headless; the renderer draws the particles as camera-facing quads.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/EffectRandom.h"

namespace platform {

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
};

struct ParticleSettings {
  float duration = 5.0f;  // length of one cycle
  bool looping = true;
  float startDelay = 0.0f;
  float startLifetime = 1.5f;
  float startSpeed = 2.0f;
  float startSize = 0.2f;
  float startSizeSpread = 0.0f;  // size varies by +-spread * size
  glm::vec4 startColor{1.0f};
  float gravity = 0.0f;        // multiples of 9.81 m/s^2 downward
  float drag = 0.0f;           // fraction of speed lost per second
  float emissionRate = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  float coneAngle = 25.0f;   // degrees around the emitter's forward (+z); >= 180: all round
  float shapeRadius = 0.0f;  // particles start within this distance of the emitter
  float sizeAtEnd = 1.0f;    // size multiplier at the end of life
  float alphaAtEnd = 0.0f;   // alpha multiplier at the end of life
  bool worldSpace = true;    // particles stay where they were emitted when the emitter moves
};

struct Particle {
  glm::vec3 position{0.0f};  // world space (or emitter space when !worldSpace)
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;      // start size; current size is size * mix(1, sizeAtEnd, age / life)
  float rotation = 0.0f;  // radians, around the view axis
  glm::vec4 color{1.0f};
};

class ParticleSimulation {
 public:
  ParticleSettings settings;

  explicit ParticleSimulation(uint64_t seed = 1) : random_(seed) {}

  void play();  // restarts the cycle (particles alive stay)
  void stop(bool clear = false);
  bool isPlaying() const { return playing_; }
  // Still playing or still has particles in flight.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  void clear() { particles_.clear(); }

  // Advances by dt: ages, moves and retires particles, then emits. `budget` caps the particles
  // alive (the quality level's particle budget) on top of settings.maxParticles.
  void step(float dt, const glm::mat4& emitterToWorld, int budget);
  // Emits `count` particles now (within the caps).
  void emit(int count, const glm::mat4& emitterToWorld, int budget);

  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }
  // Current size and colour of a particle after its life curves.
  float sizeOf(const Particle& p) const;
  glm::vec4 colorOf(const Particle& p) const;

 private:
  int cap(int budget) const;

  std::vector<Particle> particles_;
  EffectRandom random_;
  bool playing_ = false;
  float time_ = 0.0f;  // seconds since play, delay included
  float emitDebt_ = 0.0f;
};

}  // namespace platform
