// The render components on a headless engine: particle systems simulate by game time with the
// quality cap, play and stop reach children, the frame the module would draw, animated
// properties, and content errors for bad render fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/AnimatedProperty.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/QuietOptions.h"

namespace platform {
namespace {

// Runs the render components on engines built from quiet options and checks the results as plain
// data: particle counts, the lists in the built frame, field values and error texts. The fixture
// tests add components to a scene, step the engine at 60 frames a second and then read the
// components or ask the renderer for a frame. The content test instead writes a bad scene file for
// each case and opens it on a new engine. The mesh library test needs no engine at all.
EngineOptions quiet() {
  return test_support::quietOptions();
}

// gtest builds a new fixture for each test, so a time scale or quality level set on one engine
// does not carry over to the next test.
struct RendererComponents : ::testing::Test {
  Engine engine{quiet()};
  void SetUp() override { engine.createScene("Test"); }
  // Adding a half before the cast rounds to the nearest whole frame, so a product just under a
  // whole number does not lose one: 0.25 s gives 15.5, cut to 15 frames.
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.frame(1.0 / 60.0);
  }
  // With no steady emission and a lifetime longer than any run here, the particle count is simply
  // the sum of the bursts fired so far: for 10 and 5, it is 10 until half a second and 15 after.
  // Play on awake is off so that the test decides when the cycle starts.
  ParticleSystem& burstSystem(SceneObject& o, int first, int second) {
    auto& p = o.addComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.emissionRate = 0;
    p.looping = false;
    p.duration = 1;
    p.startLifetime = 100;
    p.bursts = {{0.0f, first}, {0.5f, second}};
    return p;
  }
};

TEST_F(RendererComponents, PlayAndStopReachChildrenAndSimulateHeadless) {
  SceneObject& parent = engine.createObject("Parent");
  SceneObject& child = engine.createObject("Child", &parent.transform());
  ParticleSystem& a = burstSystem(parent, 10, 5);
  ParticleSystem& b = burstSystem(child, 3, 1);
  EXPECT_TRUE(Renderer::of(engine).headless());
  a.play();
  EXPECT_TRUE(b.isPlaying());
  run(0.25f);
  EXPECT_EQ(a.particleCount(), 10);
  EXPECT_EQ(b.particleCount(), 3);
  // Brings the total to 1.25 s, past the second burst at 0.5 s and the end of the 1 s cycle. The
  // system stops playing, yet its long-lived particles still count.
  run(1.0f);
  EXPECT_EQ(a.particleCount(), 15);
  EXPECT_EQ(b.particleCount(), 4);
  EXPECT_FALSE(a.isPlaying());  // one cycle, not looping

  // The cycle has ended, so it must be started again for the stop to have something to act on.
  a.play();
  a.stop(true);
  EXPECT_FALSE(b.isPlaying());
  EXPECT_EQ(b.particleCount(), 0);
}

TEST_F(RendererComponents, ParticlesStandStillAtTimeScaleZeroAndObeyTheQualityBudget) {
  SceneObject& o = engine.createObject("Fountain");
  auto& p = o.addComponent<ParticleSystem>();  // plays on awake
  p.emissionRate = 1000;
  p.startLifetime = 100;
  // Set before the first frame, since a single frame at full speed would already be due about 16
  // particles.
  engine.time().setTimeScale(0.0f);
  run(0.5f);
  EXPECT_EQ(p.particleCount(), 0);
  engine.time().setTimeScale(1.0f);
  Renderer::of(engine).setQuality(1);
  // One second at this rate is due about 1000 particles and none expire, so the count rests at the
  // budget. A budget too large to fill in these runs would break the equality.
  run(1.0f);
  EXPECT_EQ(p.particleCount(), QualitySettings::forLevel(1).particleBudget);
  Renderer::of(engine).setQuality(3);
  run(1.0f);
  EXPECT_EQ(p.particleCount(), QualitySettings::forLevel(3).particleBudget);
}

TEST_F(RendererComponents, TheFrameHoldsWhatIsActiveInWorldSpace) {
  SceneObject& sun = engine.createObject("Sun");
  sun.addComponent<Light>().type = LightType::Directional;
  // The farther lamp is created first, so creation order cannot pass for sorting. Its intensity
  // equals its z and so tells the two apart in the frame.
  for (float z : {9.0f, 3.0f}) {
    SceneObject& lamp = engine.createObject("Lamp");
    lamp.transform().setLocalPosition({0, 0, z});
    auto& l = lamp.addComponent<Light>();
    l.type = LightType::Point;
    l.intensity = z;
  }
  SceneObject& wire = engine.createObject("Wire");
  wire.transform().setLocalPosition({1, 2, 3});
  auto& line = wire.addComponent<LineRenderer>();
  // The points are now relative to the object: (1, 0, 0) moved by (1, 2, 3) must arrive as (2, 2,
  // 3).
  line.useWorldSpace = false;
  line.positions = {{0, 0, 0}, {1, 0, 0}};
  SceneObject& flare = engine.createObject("Flare");
  auto& lens = flare.addComponent<LensFlare>();
  SceneObject& sprite = engine.createObject("Sprite");
  sprite.addComponent<SpriteRenderer>();
  SceneObject& hidden = engine.createObject("Hidden");
  hidden.addComponent<SpriteRenderer>();
  hidden.setActive(false);

  const RenderFrame* frame = &Renderer::of(engine).buildFrame();
  ASSERT_EQ(frame->lights.size(), 3u);
  EXPECT_EQ(frame->lights[0].type, RenderLight::Type::Directional);
  EXPECT_FLOAT_EQ(frame->lights[1].intensity, 3.0f);  // the nearer point light first
  ASSERT_EQ(frame->lines.size(), 1u);
  EXPECT_EQ(frame->lines[0].points[1], glm::vec3(2, 2, 3));
  EXPECT_EQ(frame->flares.size(), 1u);
  EXPECT_EQ(frame->sprites.size(), 1u);

  lens.brightness = 0.0f;  // a dark flare is not drawn
  sprite.destroy();
  // A frame passes between the destroy and the rebuild, so the test does not demand that a
  // destroyed sprite vanish at once.
  engine.frame(1.0 / 60.0);
  frame = &Renderer::of(engine).buildFrame();
  EXPECT_TRUE(frame->flares.empty());
  EXPECT_TRUE(frame->sprites.empty());
}

TEST_F(RendererComponents, AnimatedPropertiesReachLightsFlaresAndSprites) {
  SceneObject& o = engine.createObject("Fx");
  auto& light = o.addComponent<Light>();
  auto& flare = o.addComponent<LensFlare>();
  auto& sprite = o.addComponent<SpriteRenderer>();
  const AnimatedProperties& registry = AnimatedProperties::instance();
  struct Case {
    const char* name;
    float value;
    std::function<float()> read;
  };
  for (const Case& c : {Case{"intensity", 2.5f, [&] { return light.intensity; }},
                        Case{"brightness", 0.25f, [&] { return flare.brightness; }},
                        Case{"color.a", 0.5f, [&] { return sprite.color.a; }},
                        Case{"color.g", 0.75f, [&] { return flare.color.g; }}}) {
    const AnimatedProperty* property = registry.find(c.name);
    ASSERT_NE(property, nullptr) << c.name;
    // Setters are found by property name alone and take the whole object, so one name can serve
    // several components. The two color cases read different components, the sprite and the flare.
    for (const AnimatedSetter& set : property->setters) set(o, c.value);
    EXPECT_FLOAT_EQ(c.read(), c.value) << c.name;
  }
}

TEST(RenderContent, BadRenderFieldsNameTheFileObjectAndField) {
  const std::filesystem::path dir =
      std::filesystem::path(SHARDLINE_BINARY_DIR) / "render_content_test";
  std::filesystem::create_directories(dir / "scenes");
  struct Case {
    const char* component;
    const char* expected;
  };
  // For a bad enum value the expected text is a valid choice, such as "glass" for "chrome", so the
  // message must list what is allowed and not just echo the mistake.
  for (const Case& c :
       {Case{R"({"type": "MeshRenderer", "mesh": "teapot"})", "unknown mesh 'teapot'"},
        Case{R"({"type": "MeshRenderer", "shading": "chrome"})", "\"glass\""},
        Case{R"({"type": "SpriteRenderer", "sprite": "missing.png"})", "no picture 'missing.png'"},
        Case{R"({"type": "SpriteRenderer", "sprite": "../../etc/passwd"})",
             "relative to the content folder"},
        Case{R"({"type": "ParticleSystem", "bursts": [{"time": 1, "count": -2}]})", "negative"},
        Case{R"({"type": "Light", "lightType": "spot"})", "\"point\""}}) {
    SCOPED_TRACE(c.component);
    const std::filesystem::path file = dir / "scenes" / "Bad.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene is opened. Each case overwrites the last.
    std::ofstream(file) << R"({"objects": [{"id": "a", "name": "Shard", "components": [)"
                        << c.component << "]}]}";
    EngineOptions options = quiet();
    options.contentRoot = dir;
    Engine engine(options);
    ContentLibrary library(dir);
    library.install(engine);
    try {
      engine.openScene("Bad");
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "loaded without an error";
    } catch (const ContentError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Bad.json"), std::string::npos) << message;
      EXPECT_NE(message.find("Shard"), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

TEST(MeshLibrary, NamesShardPiecesThatRebuildTheWhole) {
  MeshLibrary library;
  EXPECT_TRUE(MeshLibrary::isValidName("shard/pyramid/7/12/11"));
  // In turn: piece 12 of 12, where the last index is 11; a shape that cannot be split; a word in
  // place of a number; zero pieces; no piece index; and an unknown plain name. Each must give a
  // null mesh.
  for (const char* bad : {"shard/pyramid/7/12/12", "shard/cone/7/12/0", "shard/box/x/3/0",
                          "shard/box/1/0/0", "shard/box/1/3", "teapot"}) {
    EXPECT_FALSE(MeshLibrary::isValidName(bad)) << bad;
    EXPECT_EQ(library.mesh(bad), nullptr) << bad;
  }
  float volume = 0.0f;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "shard/pyramid/7/12/" + std::to_string(i);
    auto mesh = library.mesh(name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh, library.mesh(name)) << "cached";
    ASSERT_TRUE(library.shardCentre(name).has_value());
    volume += mesh->volume();
  }
  // Pieces that left a gap or overlapped would shift the sum away from the whole; the tolerance
  // covers the rounding of twelve float additions.
  EXPECT_NEAR(volume, library.mesh("pyramid")->volume(), 1e-4f);
}

}  // namespace
}  // namespace platform
