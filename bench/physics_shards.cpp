// 1,000 convex shards falling and settling in a closed room for 10 s of game time: stepped through
// the engine (objects, components, the physics module) and as raw Bullet bodies with the same
// shapes, masses and settings, in the same run. Also 100 ray casts per step against the room.
// Counters: engine_ms and raw_ms per 10 s run (this thread's CPU time: on a shared machine others'
// load is not the step's cost) and their ratio (target <= 1.3), the steps each took as counted
// by the engine and by Bullet (500 both), the shards that got out of the room in each (0);
// rays_us per 100 rays through the engine's query and Bullet's own rayTest on the same world. The
// sleeping pile: the same shards spread in one layer on a wide floor and settled, 5 s more of steps
// where nothing moves (what a level pays for its spent shards).

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <time.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shape.h"
#include "support/QuietOptions.h"

using namespace platform;

namespace {

constexpr int kShards = 1000;
constexpr int kSteps = 500;      // 10 s of fixed steps
constexpr int kPileSteps = 250;  // 5 s of a settled pile
constexpr int kRays = 100;
constexpr float kAngularDrag = 0.05f;  // the Rigidbody default, applied to raw bodies too

// Stacked ten deep in the room, or (the sleeping pile) one layer on a floor 20 m across, where
// every shard comes to rest and sleeps.
enum class Layout { Stacked, Spread };

struct Wall {
  glm::vec3 centre;
  glm::vec3 size;
};

// Inside: 8 x 12 x 8 m, walls 0.5 m thick, floor top at y = 0. The sleeping pile's floor is
// 20 x 20 m with no walls.
std::vector<Wall> room(Layout layout = Layout::Stacked) {
  if (layout == Layout::Spread) return {{{0, -0.25f, 0}, {20, 0.5f, 20}}};
  return {{{0, -0.25f, 0}, {9, 0.5f, 9}},  {{0, 12.25f, 0}, {9, 0.5f, 9}},
          {{-4.25f, 6, 0}, {0.5f, 12, 9}}, {{4.25f, 6, 0}, {0.5f, 12, 9}},
          {{0, 6, -4.25f}, {9, 12, 0.5f}}, {{0, 6, 4.25f}, {9, 12, 0.5f}}};
}

struct ShardSetup {
  std::vector<glm::vec3> points;  // about the shard's centre of mass
  glm::vec3 position;
  glm::quat rotation;
};

// Tetrahedra and square pyramids of 15-35 cm on a 10 x 10 x 10 grid, randomly turned.
std::vector<ShardSetup> shards(Layout layout = Layout::Stacked) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> size(0.15f, 0.35f);
  std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
  std::vector<ShardSetup> out;
  for (int i = 0; i < kShards; ++i) {
    const float s = size(rng);
    ShardSetup setup;
    if (i % 2 == 0) {
      setup.points = {{s, 0, 0}, {-0.5f * s, 0, 0.87f * s}, {-0.5f * s, 0, -0.87f * s}, {0, s, 0}};
    } else {
      setup.points = {{-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s}, {0, 1.2f * s, 0}};
    }
    for (glm::vec3& p : setup.points)
      p += glm::vec3(jitter(rng), jitter(rng), jitter(rng)) * 0.2f * s;
    const glm::vec3 c = Shape::convexHull(setup.points)->centroid();
    for (glm::vec3& p : setup.points) p -= c;
    setup.position = {-2.7f + 0.6f * static_cast<float>(i % 10),
                      1.0f + 0.6f * static_cast<float>(i / 100),
                      -2.7f + 0.6f * static_cast<float>((i / 10) % 10)};
    if (layout == Layout::Spread) {
      setup.position = {-9.3f + 0.6f * static_cast<float>(i % 32), 0.5f,
                        -9.3f + 0.6f * static_cast<float>(i / 32)};
    }
    setup.rotation =
        glm::angleAxis(angle(rng), glm::normalize(glm::vec3(jitter(rng), 1.0f, jitter(rng))));
    out.push_back(std::move(setup));
  }
  return out;
}

// ---------------------------------------------------------------- through the engine

struct EngineScene {
  explicit EngineScene(Layout layout = Layout::Stacked) : engine(options()) {
    engine.createScene("Bench");
    physics = &engine.addModule<PhysicsWorld>();
    SceneObject& walls = engine.createObject("Room");
    for (const Wall& w : room(layout)) {
      SceneObject& o = engine.createObject("Wall", &walls.transform());
      o.transform().setPosition(w.centre);
      o.addComponent<BoxCollider>().setSize(w.size);
    }
    for (const ShardSetup& s : shards(layout)) {
      SceneObject& o = engine.createObject("Shard");
      o.transform().setPositionAndRotation(s.position, s.rotation);
      auto& mesh = o.addComponent<MeshCollider>();
      mesh.setConvex(true);
      mesh.setVertices(s.points);
      o.addComponent<Rigidbody>();
    }
    physics->flush();
  }
  static EngineOptions options() { return test_support::quietOptions(); }
  Engine engine;
  PhysicsWorld* physics;
};

// ---------------------------------------------------------------- raw Bullet

struct RawScene {
  explicit RawScene(Layout layout = Layout::Stacked)
      : configuration(poolSizes()),
        dispatcher(&configuration),
        world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);  // as the engine's world
    for (const Wall& w : room(layout)) {
      auto shape = std::make_unique<btBoxShape>(btVector3(w.size.x, w.size.y, w.size.z) * 0.5f);
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
      info.m_startWorldTransform.setOrigin(btVector3(w.centre.x, w.centre.y, w.centre.z));
      bodies.push_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(bodies.back().get());
      shapes.push_back(std::move(shape));
    }
    const float dt = BulletWorld::kFixedStep;
    const float angularDamping = 1.0f - std::pow(1.0f + kAngularDrag * dt, -1.0f / dt);
    for (const ShardSetup& s : shards(layout)) {
      auto hull = std::make_unique<btConvexHullShape>(
          &s.points[0].x, static_cast<int>(s.points.size()), static_cast<int>(sizeof(glm::vec3)));
      hull->optimizeConvexHull();
      btVector3 lo, hi;
      hull->getAabb(btTransform::getIdentity(), lo, hi);
      hull->setSafeMargin((hi - lo) * 0.5f);
      hull->recalcLocalAabb();
      btVector3 inertia;
      hull->calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, hull.get(), inertia);
      info.m_startWorldTransform =
          btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w),
                      btVector3(s.position.x, s.position.y, s.position.z));
      info.m_angularDamping = angularDamping;
      bodies.push_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(bodies.back().get());
      shapes.push_back(std::move(hull));
    }
  }
  ~RawScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  // The engine's contact pools (BulletWorld), so both worlds take contacts from the same memory.
  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = BulletWorld::kContactPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = BulletWorld::kContactPoolSize;
    return info;
  }
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// Inside the room's walls (with a margin for shards resting against them).
bool insideRoom(glm::vec3 p) {
  return std::abs(p.x) < 4.1f && std::abs(p.z) < 4.1f && p.y > -0.1f && p.y < 12.1f;
}

// One engine frame per fixed step. The frame time is the engine's own double step: the float
// BulletWorld::kFixedStep falls a hair short of it and the accumulator would drop a step.
void stepEngine(Engine& engine, int steps) {
  for (int i = 0; i < steps; ++i) engine.frame(Time::kFixedStep);
}

// Returns the steps Bullet took.
long stepRaw(btDiscreteDynamicsWorld& world, int steps) {
  long taken = 0;
  for (int i = 0; i < steps; ++i)
    taken += world.stepSimulation(BulletWorld::kFixedStep, 0, BulletWorld::kFixedStep);
  return taken;
}

// Milliseconds of this thread's CPU time.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double msSince(double t0) {
  return cpuMs() - t0;
}

// Rays from above the room straight down onto the pile, spread over the floor.
std::vector<std::pair<glm::vec3, glm::vec3>> rays() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> across(-3.8f, 3.8f);
  std::vector<std::pair<glm::vec3, glm::vec3>> out;
  for (int i = 0; i < kRays; ++i) {
    out.push_back({{across(rng), 11.5f, across(rng)}, {0.0f, -1.0f, 0.0f}});
  }
  return out;
}

void BM_ShardsSettle(benchmark::State& state) {
  double engineMs = 0, rawMs = 0;
  int asleepEngine = 0, asleepRaw = 0, outside = 0, outsideRaw = 0;
  long engineSteps = 0, rawSteps = 0;
  for (auto _ : state) {
    {
      RawScene raw;
      const double t0 = cpuMs();
      rawSteps = stepRaw(raw.world, kSteps);
      rawMs += msSince(t0);
      asleepRaw = 0;
      outsideRaw = 0;
      for (auto& b : raw.bodies) {
        if (b->isStaticObject()) continue;
        asleepRaw += b->getActivationState() == ISLAND_SLEEPING;
        const btVector3& p = b->getWorldTransform().getOrigin();
        outsideRaw += !insideRoom({p.x(), p.y(), p.z()});
      }
    }
    {
      EngineScene scene;
      const double t0 = cpuMs();
      stepEngine(scene.engine, kSteps);
      engineMs += msSince(t0);
      engineSteps = scene.engine.time().stepCount();
      asleepEngine = 0;
      outside = 0;
      for (Rigidbody* rb : scene.engine.findObjectsOfType<Rigidbody>()) {
        asleepEngine += rb->isSleeping();
        outside += !insideRoom(rb->transform().position());
      }
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engineMs / n;
  state.counters["raw_ms"] = rawMs / n;
  state.counters["ratio"] = engineMs / rawMs;
  state.counters["asleep_engine"] = asleepEngine;
  state.counters["asleep_raw"] = asleepRaw;
  state.counters["outside_room"] = outside;  // shards that got out (should be 0)
  state.counters["outside_room_raw"] = outsideRaw;
  state.counters["engine_steps"] = static_cast<double>(engineSteps);
  state.counters["raw_steps"] = static_cast<double>(rawSteps);
}
BENCHMARK(BM_ShardsSettle)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SleepingPile(benchmark::State& state) {
  double engineMs = 0, rawMs = 0;
  int asleepEngine = 0, asleepRaw = 0;
  for (auto _ : state) {
    {
      RawScene raw(Layout::Spread);
      stepRaw(raw.world, kSteps);
      const double t0 = cpuMs();
      stepRaw(raw.world, kPileSteps);
      rawMs += msSince(t0);
      asleepRaw = 0;
      for (auto& b : raw.bodies) {
        asleepRaw += !b->isStaticObject() && b->getActivationState() == ISLAND_SLEEPING;
      }
    }
    {
      EngineScene scene(Layout::Spread);
      stepEngine(scene.engine, kSteps);
      const double t0 = cpuMs();
      stepEngine(scene.engine, kPileSteps);
      engineMs += msSince(t0);
      asleepEngine = 0;
      for (Rigidbody* rb : scene.engine.findObjectsOfType<Rigidbody>())
        asleepEngine += rb->isSleeping();
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engineMs / n;
  state.counters["raw_ms"] = rawMs / n;
  state.counters["engine_us_per_step"] = engineMs * 1000.0 / n / kPileSteps;
  state.counters["raw_us_per_step"] = rawMs * 1000.0 / n / kPileSteps;
  state.counters["asleep_engine"] = asleepEngine;
  state.counters["asleep_raw"] = asleepRaw;
}
BENCHMARK(BM_SleepingPile)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RaysPerStep(benchmark::State& state) {
  const auto list = rays();
  double engineUs = 0, rawUs = 0;
  long rounds = 0, hits = 0;
  for (auto _ : state) {
    EngineScene scene;
    btDiscreteDynamicsWorld& bullet = scene.physics->bullet().bullet();
    for (int i = 0; i < kSteps; ++i) {
      scene.engine.frame(Time::kFixedStep);
      const auto bulletRays = [&] {
        const double t0 = cpuMs();
        for (const auto& [origin, direction] : list) {
          const btVector3 from(origin.x, origin.y, origin.z);
          const btVector3 to = from + btVector3(direction.x, direction.y, direction.z) * 20.0f;
          btCollisionWorld::ClosestRayResultCallback callback(from, to);
          bullet.rayTest(from, to, callback);
          benchmark::DoNotOptimize(callback.hasHit());
        }
        rawUs += msSince(t0) * 1000.0;
      };
      const auto engineRays = [&] {
        const double t0 = cpuMs();
        for (const auto& [origin, direction] : list) {
          hits += scene.physics->raycast(origin, direction, 20.0f).has_value();
        }
        engineUs += msSince(t0) * 1000.0;
      };
      // Same world, same state; whichever goes first pays the cold caches, so take turns.
      if (i % 2 == 0) {
        bulletRays();
        engineRays();
      } else {
        engineRays();
        bulletRays();
      }
      ++rounds;
    }
  }
  state.counters["engine_us_per_100_rays"] = engineUs / static_cast<double>(rounds);
  state.counters["raw_us_per_100_rays"] = rawUs / static_cast<double>(rounds);
  state.counters["ratio"] = engineUs / rawUs;
  state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(rounds * kRays);
}
BENCHMARK(BM_RaysPerStep)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
