#pragma once
// A particle emitter on its object: emission over time, bursts, a cone (around the object's
// forward axis) or sphere of directions, gravity, size and alpha over life. Simulated on the CPU
// by the Renderer module every frame (headless too), capped by the quality level's budget, and
// drawn as camera-facing quads. Play and Stop act on the systems of the children as well.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/render/RenderFieldTraits.h"

namespace platform {

class ParticleSystem : public Component {
 public:
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  float startLifetime = 1.5f;
  float startSpeed = 2.0f;
  float startSize = 0.2f;
  float startSizeSpread = 0.0f;
  Color startColor{1, 1, 1, 1};
  float gravityModifier = 0.0f;
  float drag = 0.0f;
  float emissionRate = 10.0f;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  float coneAngle = 25.0f;
  float shapeRadius = 0.0f;
  float sizeAtEnd = 1.0f;
  float alphaAtEnd = 0.0f;
  bool worldSpace = true;
  bool additive = false;
  PicturePath texture;  // empty: a soft round dot

  void play();                    // this system and those of its children
  void stop(bool clear = false);  // the same; particles in flight live out unless clear
  void playOnly() { simulation_.play(); }
  void stopOnly() { simulation_.stop(); }
  void clear();
  void emit(int count);
  bool isPlaying() const { return simulation_.isPlaying(); }
  bool isAlive() const { return simulation_.isAlive(); }
  int particleCount() const { return static_cast<int>(simulation_.particles().size()); }

  // Advances the simulation (the Renderer calls this once per frame with game time).
  void simulate(float dt, int budget);
  const ParticleSimulation& simulation() const { return simulation_; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void syncSettings();

  ParticleSimulation simulation_;
  int lastBudget_ = 1000;
};

}  // namespace platform
