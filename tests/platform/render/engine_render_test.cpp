// The Renderer module in an engine with a hidden window: a scene of components is drawn, the
// overlays draw on top, a requested screenshot is written after the next frame, shards of one
// shard set share their batches, and renderers find their meshes by name. Headless, a screenshot
// request is refused with a log line.
#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <vector>

#include "GlTestWindow.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Image.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Painter2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/QuietOptions.h"

namespace platform {
namespace {

SceneObject& place(Engine& engine, const char* name, glm::vec3 position, glm::vec3 euler = {},
                   glm::vec3 scale = glm::vec3(1.0f)) {
  SceneObject& o = engine.createObject(name);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(euler);
  o.transform().setLocalScale(scale);
  return o;
}

MeshRenderer& mesh(SceneObject& o, const std::string& name, Color color,
                   Material::Shading shading = Material::Shading::Lit) {
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh.name = name;
  r.color = color;
  r.shading = shading;
  return r;
}

TEST(GlRender, EngineDrawsComponentsOverlaysAndWritesTheScreenshot) {
  Engine engine(test_support::quietOptions({.contentRoot = SHARDLINE_CONTENT_DIR}));
  RendererOptions ro;
  ro.headless = false;
  ro.window.visible = false;
  ro.window.vsync = false;
  ro.window.highDpi = false;
  ro.quality = 3;
  Renderer* renderer = nullptr;
  try {
    renderer = &engine.addModule<Renderer>(ro);
  } catch (const WindowError& e) {
    if (glRequired()) FAIL() << e.what();
    GTEST_SKIP() << e.what();
  }
  engine.createScene("Test");

  SceneObject& cam = place(engine, "Main Camera", {0, 3.2f, -7}, {18, 0, 0});
  cam.addComponent<Camera>().fieldOfView = 55;
  place(engine, "Sun", {0, 5, 0}, {50, 30, 0}).addComponent<Light>().intensity = 0.9f;
  mesh(place(engine, "Floor", {0, -0.1f, 5}, {}, {14, 0.2f, 22}), "slab", {0.85f, 0.83f, 0.86f, 1});
  mesh(place(engine, "Wall", {0, 3, 12}, {}, {14, 6, 0.3f}), "box", {0.55f, 0.7f, 0.95f, 1});
  mesh(place(engine, "Pedestal", {0, 0.4f, 1}, {}, {1.4f, 0.8f, 1.4f}), "box", {1, 1, 1, 1});
  // Behind the camera: culled, not drawn.
  mesh(place(engine, "Behind", {0, 3, -20}), "sphere", {1, 0, 0, 1});
  mesh(place(engine, "Crystal", {0, 1.45f, 1}, {0, 25, 0}, {1.2f, 1.3f, 1.2f}), "pyramid",
       {1, 1, 1, 1}, Material::Shading::Glass);
  // One shard set of 12 pieces, twice: 24 renderers, 12 meshes, one glass material.
  for (int copy = 0; copy < 2; ++copy) {
    for (int i = 0; i < 12; ++i) {
      const std::string name = "shard/pyramid/5/12/" + std::to_string(i);
      const glm::vec3 centre = *renderer->meshes().shardCentre(name);
      const glm::vec3 at = glm::vec3(copy == 0 ? -2.2f : 2.2f, 0.55f, 2.5f) + centre * 1.1f +
                           glm::vec3(float(i % 4) * 0.12f, 0, float(i / 4) * 0.12f);
      mesh(place(engine, "Shard", at, {0, float(i) * 30, 0}, glm::vec3(1.1f)), name, {1, 1, 1, 1},
           Material::Shading::Glass);
    }
  }
  SceneObject& sparks = place(engine, "Sparks", {0, 2.3f, 1}, {-90, 0, 0});
  auto& ps = sparks.addComponent<ParticleSystem>();
  ps.startColor = {1, 0.8f, 0.35f, 1};
  ps.additive = true;
  ps.startSize = 0.12f;
  ps.emissionRate = 50;
  ps.coneAngle = 30;
  ps.startSpeed = 1.5f;
  auto& line = place(engine, "Trail", {0, 0, 0}).addComponent<LineRenderer>();
  for (int i = 0; i <= 16; ++i) {
    line.positions.push_back(
        {-3.0f + 0.375f * float(i), 2.8f + 0.6f * std::sin(float(i) / 5.0f), 5});
  }
  line.startColor = {0.3f, 0.95f, 1, 1};
  line.endColor = {0.7f, 0.4f, 1, 1};
  auto& sprite = place(engine, "Badge", {-3.5f, 2, 6}).addComponent<SpriteRenderer>();
  sprite.color = {0.4f, 1, 0.6f, 0.9f};
  place(engine, "Glint", {2.5f, 2.6f, 3}).addComponent<LensFlare>().brightness = 0.7f;

  bool overlayDrawn = false;
  renderer->addOverlay(0, [&](Painter2D& p, glm::ivec2 screen) {
    overlayDrawn = true;
    p.drawRect({20, float(screen.y) - 80, float(screen.x) - 40, 60}, {0.1f, 0.12f, 0.2f, 0.6f}, 20);
    TextStyle style;
    style.verticalAlign = TextVerticalAlign::Middle;
    style.align = TextAlign::Center;
    p.drawText(*renderer->fonts().font(28, true), "Shards 24",
               PixelRect{20, float(screen.y) - 80, float(screen.x) - 40, 60}, style);
  });

  // The suite also runs under xvfb-run at the same time (ctest -j): a file of its own each.
  const std::string path = std::string(SHARDLINE_BINARY_DIR) + "/render_engine" +
                           (std::getenv("SHARDLINE_REQUIRE_GL") ? "_xvfb" : "") + ".png";
  std::filesystem::remove(path);
  for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);
  renderer->requestScreenshot(path);
  engine.frame(1.0 / 60.0);
  EXPECT_TRUE(overlayDrawn);
  ASSERT_TRUE(std::filesystem::exists(path));
  std::string error;
  const Image shot = Image::load(path, &error);
  ASSERT_FALSE(shot.empty()) << error;
  EXPECT_GE(shot.distinctColours(), 64u);
  const RenderStats& stats = renderer->lastFrameStats();
  std::cout << "screenshot: " << path << "  draw calls " << stats.drawCalls << ", batches "
            << stats.meshBatches << ", particles " << stats.particlesDrawn << "\n";
  // Floor, wall and pedestal (two meshes, one lit material), the crystal, and the 24 shard
  // pieces: the pieces of one set draw from one mesh of the whole set, so both copies of all 12
  // pieces share one batch.
  EXPECT_EQ(stats.meshBatches, 4);
  EXPECT_EQ(stats.culled, 1);
  EXPECT_GT(stats.particlesDrawn, 0);
}

// After a scene load the renderer draws one invisible item of every kind first (so shader
// variants are made then, not when such an item first shows): the frame is the same picture and
// the same draw calls as the next frame of the unchanged scene, at every quality level.
TEST(GlRender, WarmUpAfterASceneLoadChangesNoPixelOfTheFrame) {
  for (int quality = 1; quality <= 3; ++quality) {
    SCOPED_TRACE("quality " + std::to_string(quality));
    Engine engine(test_support::quietOptions({.contentRoot = SHARDLINE_CONTENT_DIR}));
    RendererOptions ro;
    ro.headless = false;
    ro.window.visible = false;
    ro.window.vsync = false;
    ro.window.highDpi = false;
    ro.quality = quality;
    Renderer* renderer = nullptr;
    try {
      renderer = &engine.addModule<Renderer>(ro);
    } catch (const WindowError& e) {
      if (glRequired()) FAIL() << e.what();
      GTEST_SKIP() << e.what();
    }
    // A loaded scene (the warm-up follows scene loads).
    engine.setSceneSource([](Engine& e, Scene& scene) {
      auto put = [&](const char* name, glm::vec3 position, glm::vec3 euler = {},
                     glm::vec3 scale = glm::vec3(1.0f)) -> SceneObject& {
        SceneObject& o = e.createObjectIn(scene, name);
        o.transform().setLocalPosition(position);
        o.transform().setLocalEulerAngles(euler);
        o.transform().setLocalScale(scale);
        return o;
      };
      put("Main Camera", {0, 2.5f, -5}, {20, 0, 0}).addComponent<Camera>();
      put("Sun", {0, 5, 0}, {50, 30, 0}).addComponent<Light>();
      mesh(put("Floor", {0, -0.1f, 3}, {}, {10, 0.2f, 10}), "slab", {0.8f, 0.8f, 0.85f, 1});
      mesh(put("Block", {-1, 0.5f, 2}), "box", {0.9f, 0.5f, 0.3f, 1});
      mesh(put("Crystal", {1, 0.6f, 1.5f}), "pyramid", {1, 1, 1, 1}, Material::Shading::Glass);
      for (int i = 0; i < 3; ++i) {
        mesh(put("Shard", glm::vec3(0.3f * float(i), 0.3f, 0.5f)),
             "shard/pyramid/101/7/" + std::to_string(i), {0.7f, 0.93f, 1, 0.5f},
             Material::Shading::Glass);
      }
      auto& line = put("Trail", {0, 0, 0}).addComponent<LineRenderer>();
      line.positions = {{-2, 1.5f, 3}, {0, 2, 3}, {2, 1.5f, 3}};
      put("Badge", {-2, 1.5f, 2}).addComponent<SpriteRenderer>().color = {0.4f, 1, 0.6f, 1};
      put("Glint", {1.5f, 2, 3}).addComponent<LensFlare>().brightness = 0.7f;
    });
    engine.openScene("Test");

    std::vector<Image> shots;
    std::vector<int> draws;
    for (int frame = 0; frame < 2; ++frame) {
      const std::string path = std::string(SHARDLINE_BINARY_DIR) + "/render_warm_" +
                               std::to_string(quality) + "_" + std::to_string(frame) +
                               (std::getenv("SHARDLINE_REQUIRE_GL") ? "_xvfb" : "") + ".png";
      renderer->requestScreenshot(path);
      engine.frame(0.0);  // no time passes: the scene stays as it is
      std::string error;
      shots.push_back(Image::load(path, &error));
      ASSERT_FALSE(shots.back().empty()) << error;
      draws.push_back(renderer->lastFrameStats().drawCalls);
    }
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_GT(shots[0].distinctColours(), 64u);
    int different = 0;
    for (int y = 0; y < shots[0].height; ++y) {
      for (int x = 0; x < shots[0].width; ++x) {
        different += shots[0].pixel(x, y) != shots[1].pixel(x, y);
      }
    }
    EXPECT_EQ(different, 0);
  }
}

// The pieces of a shard set drawn from the set's one mesh make exactly the picture they make
// drawn as separate meshes, one batch each, at every quality level.
TEST(GlRender, ShardSetDrawnAsOneBatchLooksTheSameAsPieceByPiece) {
  std::vector<Image> shots;
  std::vector<int> batches;
  for (const bool oneBatch : {false, true}) {
    for (int quality = 1; quality <= 3; ++quality) {
      Engine engine(test_support::quietOptions({.contentRoot = SHARDLINE_CONTENT_DIR}));
      RendererOptions ro;
      ro.headless = false;
      ro.window.visible = false;
      ro.window.vsync = false;
      ro.window.highDpi = false;
      ro.quality = quality;
      Renderer* renderer = nullptr;
      try {
        renderer = &engine.addModule<Renderer>(ro);
      } catch (const WindowError& e) {
        if (glRequired()) FAIL() << e.what();
        GTEST_SKIP() << e.what();
      }
      engine.createScene("Test");
      place(engine, "Main Camera", {0, 2.5f, -5}, {20, 0, 0}).addComponent<Camera>();
      place(engine, "Sun", {0, 5, 0}, {50, 30, 0}).addComponent<Light>();
      mesh(place(engine, "Floor", {0, -0.1f, 3}, {}, {10, 0.2f, 10}), "slab",
           {0.8f, 0.8f, 0.85f, 1});
      for (int i = 0; i < 7; ++i) {
        const std::string name = "shard/pyramid/101/7/" + std::to_string(i);
        const glm::vec3 at =
            glm::vec3(0.0f, 0.6f, 1.0f) + *renderer->meshes().shardCentre(name) * 1.6f;
        MeshRenderer& r = mesh(place(engine, "Shard", at, {0, float(i * 20), 0}), name,
                               {0.7f, 0.93f, 1, 0.5f}, Material::Shading::Glass);
        // Piece by piece: the same mesh given by code, which the renderer draws on its own.
        if (!oneBatch) r.setMeshData(renderer->meshes().mesh(name));
      }
      const std::string path = std::string(SHARDLINE_BINARY_DIR) + "/render_shards_" +
                               (oneBatch ? "batched" : "pieces") + std::to_string(quality) +
                               (std::getenv("SHARDLINE_REQUIRE_GL") ? "_xvfb" : "") + ".png";
      engine.frame(1.0 / 60.0);
      renderer->requestScreenshot(path);
      engine.frame(1.0 / 60.0);
      std::string error;
      shots.push_back(Image::load(path, &error));
      ASSERT_FALSE(shots.back().empty()) << error;
      batches.push_back(renderer->lastFrameStats().meshBatches);
    }
  }
  for (int q = 0; q < 3; ++q) {
    SCOPED_TRACE("quality " + std::to_string(q + 1));
    EXPECT_EQ(batches[q], 8);      // the floor and seven pieces
    EXPECT_EQ(batches[q + 3], 2);  // the floor and the set
    const Image& a = shots[q];
    const Image& b = shots[q + 3];
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    int different = 0;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) different += a.pixel(x, y) != b.pixel(x, y);
    }
    EXPECT_EQ(different, 0);
  }
}

// Renderers find their meshes by name: pieces of one shard set share the set's mesh, each with
// its own part; a renamed renderer draws its new mesh; an unknown name is logged once.
TEST(GlRender, MeshNamesResolveAndFollowRenames) {
  Engine engine(test_support::quietOptions({.contentRoot = SHARDLINE_CONTENT_DIR}));
  RendererOptions ro;
  ro.headless = false;
  ro.window.visible = false;
  ro.window.vsync = false;
  ro.window.highDpi = false;
  Renderer* renderer = nullptr;
  try {
    renderer = &engine.addModule<Renderer>(ro);
  } catch (const WindowError& e) {
    if (glRequired()) FAIL() << e.what();
    GTEST_SKIP() << e.what();
  }
  engine.createScene("Test");
  place(engine, "Main Camera", {0, 2, -5}).addComponent<Camera>();
  MeshRenderer& a = mesh(place(engine, "A", {-1, 0, 2}), "shard/pyramid/5/12/3", {1, 1, 1, 1});
  MeshRenderer& b = mesh(place(engine, "B", {1, 0, 2}), "shard/pyramid/5/12/3", {1, 1, 1, 1});
  MeshRenderer& c = mesh(place(engine, "C", {0, 0, 3}), "box", {1, 1, 1, 1});
  MeshRenderer& d = mesh(place(engine, "D", {0, 1, 3}), "no such mesh", {1, 1, 1, 1});
  engine.frame(1.0 / 60.0);
  auto drawn = [&](const MeshRenderer& r) {
    for (const MeshInstance& m : renderer->buildFrame().meshes) {
      if (m.model == r.transform().localToWorldMatrix()) return m;
    }
    return MeshInstance{};
  };
  const MeshInstance pieceA = drawn(a), pieceB = drawn(b), box = drawn(c);
  ASSERT_NE(pieceA.mesh, nullptr);
  EXPECT_EQ(pieceA.mesh, pieceB.mesh);
  EXPECT_EQ(pieceA.part, 3);
  EXPECT_EQ(pieceB.part, 3);
  ASSERT_NE(box.mesh, nullptr);
  EXPECT_EQ(box.part, -1);
  EXPECT_EQ(drawn(d).mesh, nullptr);

  b.mesh.name = "shard/pyramid/5/12/4";
  c.mesh.name = "sphere";
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(drawn(b).mesh, pieceA.mesh);
  EXPECT_EQ(drawn(b).part, 4);
  EXPECT_EQ(drawn(a).part, 3);
  ASSERT_NE(drawn(c).mesh, nullptr);
  EXPECT_NE(drawn(c).mesh, box.mesh);
  EXPECT_EQ(drawn(c).part, -1);
  int unknown = 0;
  for (const auto& line : engine.log().lines()) {
    unknown += line.text.find("no such mesh") != std::string::npos;
  }
  EXPECT_EQ(unknown, 1);
}

TEST(RendererHeadless, ScreenshotRequestIsRefusedWithALogLine) {
  Engine engine(test_support::quietOptions());
  Renderer& renderer = Renderer::of(engine);
  renderer.requestScreenshot("never.png");
  engine.frame(1.0 / 60.0);
  EXPECT_FALSE(std::filesystem::exists("never.png"));
  bool logged = false;
  for (const auto& line : engine.log().lines()) {
    logged = logged || line.text.find("never.png") != std::string::npos;
  }
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace platform
