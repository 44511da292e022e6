// The particle simulation without a window: bursts, steady emission, caps and life.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ParticleSimulation.h"

namespace platform {
namespace {

// Drives the simulation in fixed steps of 1/60 s and judges it by its particle count, its playing
// state and the particles' positions and velocities. Each test fills in the settings, calls play()
// and then steps, usually through run(), which passes this emitter placement and a budget. Time
// moves only through step(), so the tests depend on no clock. Most of them switch off either
// steady emission or bursts, or make lifetimes long, so that the expected count can be worked out
// by hand.
const glm::mat4 kEmitter = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));

// Runs `seconds` in steps of 1/60 and returns the particle count after each second.
std::vector<size_t> run(ParticleSimulation& sim, float seconds, int budget) {
  std::vector<size_t> counts;
  // Adding a half rounds to the nearest step, so a product just under a whole number does not lose
  // one. 2.5 seconds are 150 steps and give two counts, after steps 60 and 120.
  const int steps = static_cast<int>(seconds * 60.0f + 0.5f);
  for (int i = 1; i <= steps; ++i) {
    sim.step(1.0f / 60.0f, kEmitter, budget);
    if (i % 60 == 0) counts.push_back(sim.particles().size());
  }
  return counts;
}

TEST(ParticleSimulation, BurstsFireOncePerCycleAtTheirTime) {
  struct Case {
    const char* name;
    bool looping;
    float seconds;
    size_t expected;
  };
  // One cycle emits 10 + 5 = 15. Looping, the cycles start at 0, 1.2 and 2.4 s, so by 2.5 s there
  // are two full cycles and the first burst of the third: 15 + 15 + 10 = 40. The burst due at 2.9
  // s has not come yet.
  for (const Case& c :
       {Case{"one cycle", false, 2.5f, 15}, Case{"looping into a third cycle", true, 2.5f, 40},
        Case{"after the end", false, 6.0f, 15}}) {
    SCOPED_TRACE(c.name);
    ParticleSimulation sim;
    sim.settings.emissionRate = 0.0f;
    sim.settings.duration = 1.2f;
    sim.settings.looping = c.looping;
    sim.settings.startLifetime = 100.0f;  // nothing retires: the count is what was emitted
    sim.settings.bursts = {{0.0f, 10}, {0.5f, 5}};
    sim.play();
    run(sim, c.seconds, 10000);
    EXPECT_EQ(sim.particles().size(), c.expected);
    // Without looping the system stops by itself once its duration has passed, although its
    // particles are still alive.
    EXPECT_EQ(sim.isPlaying(), c.looping);
  }
}

// Whatever finite values a content file gives, a step ends at once and the system stays within
// its cap.
TEST(ParticleSimulation, ExtremeSettingsStayBounded) {
  struct Case {
    const char* name;
    float startDelay, duration, emissionRate;
  };
  // Catching up cycle by cycle would never end: 3e38 seconds in cycles of 0.001 are 3e41, more
  // than a float holds. A duration of 0 leaves nothing to divide by, and a rate of 3e38 asks for
  // 5e36 particles in one step, far beyond an int.
  for (const Case& c : {Case{"a start delay far in the past", -3e38f, 1e-3f, 0.0f},
                        Case{"the shortest duration", -1e6f, 0.0f, 0.0f},
                        Case{"the highest emission rate", 0.0f, 5.0f, 3e38f},
                        Case{"a negative emission rate", 0.0f, 5.0f, -3e38f}}) {
    SCOPED_TRACE(c.name);
    ParticleSimulation sim;
    sim.settings.startDelay = c.startDelay;
    sim.settings.duration = c.duration;
    sim.settings.emissionRate = c.emissionRate;
    sim.settings.looping = true;
    sim.settings.maxParticles = 500;
    // Either burst alone is twice the cap.
    sim.settings.bursts = {{0.0f, 1000}, {1e-4f, 1000}};
    sim.play();
    run(sim, 1.0f, 10000);
    EXPECT_LE(sim.particles().size(), 500u);
  }
}

TEST(ParticleSimulation, SteadyEmissionMatchesRateAndLifetime) {
  ParticleSimulation sim;
  // Half a particle per step: the fraction must carry over between steps, or nothing would ever be
  // emitted.
  sim.settings.emissionRate = 30.0f;
  sim.settings.startLifetime = 1.0f;
  sim.play();
  const std::vector<size_t> counts = run(sim, 3.0f, 10000);
  // After the first second particles retire as fast as they come: about rate * lifetime alive.
  for (size_t n : counts) EXPECT_NEAR(static_cast<double>(n), 30.0, 2.0);
}

TEST(ParticleSimulation, TheSmallerOfMaxParticlesAndQualityBudgetCaps) {
  struct Case {
    int maxParticles;
    int budget;
    size_t expected;
  };
  // Burst and rate together ask for about 800 particles in the second, so the lower limit is
  // reached in each case. A budget of 0 allows none.
  for (const Case& c : {Case{1000, 40, 40}, Case{25, 1000, 25}, Case{100, 0, 0}}) {
    ParticleSimulation sim;
    sim.settings.emissionRate = 500.0f;
    sim.settings.startLifetime = 10.0f;
    sim.settings.maxParticles = c.maxParticles;
    sim.settings.bursts = {{0.0f, 300}};
    sim.play();
    run(sim, 1.0f, c.budget);
    EXPECT_EQ(sim.particles().size(), c.expected) << c.maxParticles << " / " << c.budget;
  }
  // Lowering the budget (a quality change) trims at once.
  ParticleSimulation sim;
  sim.settings.emissionRate = 200.0f;
  sim.settings.startLifetime = 10.0f;
  sim.play();
  run(sim, 1.0f, 1000);
  ASSERT_GT(sim.particles().size(), 150u);
  // A step of no time emits and ages nothing, so the drop to 50 comes from the budget alone.
  sim.step(0.0f, kEmitter, 50);
  EXPECT_EQ(sim.particles().size(), 50u);
}

TEST(ParticleSimulation, ParticlesLeaveTheEmitterInItsConeAndFallWithGravity) {
  ParticleSimulation sim;
  sim.settings.emissionRate = 0.0f;
  sim.settings.coneAngle = 10.0f;
  sim.settings.startSpeed = 4.0f;
  sim.settings.gravity = 1.0f;
  sim.settings.startLifetime = 5.0f;
  sim.settings.bursts = {{0.0f, 50}};
  // The emitter faces +x (its +z turned by 90 degrees about y).
  const glm::mat4 emitter = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)),
                                        glm::radians(90.0f), glm::vec3(0, 1, 0));
  sim.play();
  sim.step(1.0f / 60.0f, emitter, 1000);
  ASSERT_EQ(sim.particles().size(), 50u);
  for (const Particle& p : sim.particles()) {
    // One degree more than the cone angle leaves room for rounding.
    EXPECT_GT(glm::normalize(p.velocity).x, std::cos(glm::radians(11.0f)));
    // A particle is still at the emitter after the step that creates it; it first moves in the
    // next one.
    EXPECT_NEAR(glm::length(p.position - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  }
  sim.step(1.0f / 60.0f, emitter, 1000);
  for (const Particle& p : sim.particles()) {
    // One step at speed 4 covers 4 / 60, about 0.067. Gravity adds at most about 0.003 in that
    // time.
    EXPECT_NEAR(glm::length(p.position - glm::vec3(1, 2, 3)), 4.0f / 60.0f, 0.01f);
  }
  // These bring the total to 60 steps, one second, in which a gravity of 1 adds about 9.81
  // downwards. The cone gives each particle up to 4 * sin(10°), about 0.7, up or down at the
  // start, hence the wide tolerance.
  for (int i = 0; i < 58; ++i) sim.step(1.0f / 60.0f, emitter, 1000);
  for (const Particle& p : sim.particles()) EXPECT_NEAR(p.velocity.y, -9.81f, 0.8f);
}

TEST(ParticleSimulation, StopEndsEmissionButLetsParticlesLiveOut) {
  ParticleSimulation sim;
  sim.settings.emissionRate = 60.0f;
  sim.settings.startLifetime = 0.5f;
  sim.play();
  run(sim, 1.0f, 1000);
  sim.stop();
  EXPECT_FALSE(sim.isPlaying());
  // Playing means emitting, while alive also counts the particles that are left.
  EXPECT_TRUE(sim.isAlive());
  run(sim, 1.0f, 1000);
  EXPECT_TRUE(sim.particles().empty());
  EXPECT_FALSE(sim.isAlive());
  sim.play();
  run(sim, 1.0f, 1000);
  // With true the particles go at once, without another step.
  sim.stop(true);
  EXPECT_TRUE(sim.particles().empty());
}

}  // namespace
}  // namespace platform
