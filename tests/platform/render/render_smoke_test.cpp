// Draws a small test scene (glass, shards, particles, a line, a sprite, a flare and a HUD) into
// a hidden window and checks the picture: not blank, and a known 2D rectangle where expected.
// Needs a display (run under xvfb-run, see tests.cmake); skips without one.
#include <gtest/gtest.h>

#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "GlTestWindow.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Painter2D.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ShardBuilder.h"

namespace platform {
namespace {

// Builds one scene and one HUD and draws them at each quality level and with both GL flavours,
// then judges the pixels read back. TestScene owns the GPU meshes, materials and emitters, while
// its frame refers to them by plain pointers, so the scene must live until rendering is done. The
// 3D frame is rendered first and the HUD painted over it, and the picture is read last. GL objects
// need the window's context, so each test opens the window before making them. This helper
// composes a placement that scales first, then turns about y, then moves.
glm::mat4 placed(glm::vec3 position, float yawDegrees = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, scale);
}

// The test scene's GPU resources and frame.
struct TestScene {
  // Held by pointer so that the objects stay where they are when the vectors grow; the frame keeps
  // their addresses.
  std::vector<std::unique_ptr<GpuMesh>> meshes;
  std::vector<std::unique_ptr<Material>> materials;
  std::vector<std::unique_ptr<ParticleSimulation>> emitters;
  RenderFrame frame;

  // Uploads the data and keeps the result, so a GL context must be current. The returned pointer
  // is valid as long as the scene.
  const GpuMesh* mesh(const MeshData& data) {
    meshes.push_back(std::make_unique<GpuMesh>(data));
    return meshes.back().get();
  }
  // Stores a copy, so a temporary or a local such as orb can be passed in.
  const Material* material(const Material& m) {
    materials.push_back(std::make_unique<Material>(m));
    return materials.back().get();
  }
  void add(const GpuMesh* mesh, const Material* material, const glm::mat4& model) {
    frame.meshes.push_back({mesh, material, model, glm::vec4(1.0f)});
  }

  // The screen size only sets the camera's aspect ratio and its height must not be 0. Call this
  // once per scene, since it appends to the lists.
  void build(glm::ivec2 screen) {
    RenderCamera& cam = frame.camera;
    cam.position = {0.0f, 3.0f, -7.5f};
    // View and projection are both left-handed, with +z leading away from the camera; mixing the
    // two kinds would put the scene behind it. The NO form maps depth to -1 to 1, as GL expects.
    cam.view = glm::lookAtLH(cam.position, glm::vec3(0, 1.0f, 0), glm::vec3(0, 1, 0));
    cam.projection =
        glm::perspectiveLH_NO(glm::radians(55.0f), float(screen.x) / float(screen.y), 0.1f, 200.0f);
    frame.lights.push_back({RenderLight::Type::Directional,
                            {1.0f, 0.96f, 0.9f},
                            1.0f,
                            {},
                            glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f)),
                            0});
    frame.lights.push_back(
        {RenderLight::Type::Point, {1.0f, 0.55f, 0.3f}, 1.6f, {2.2f, 1.2f, 0.5f}, {}, 6.0f});

    // One unit slab serves the floor and the walls, stretched by each placement. The floor is 0.2
    // thick and centred at -0.1, so its top is y = 0, the height the other objects are placed
    // from.
    const GpuMesh* slab = mesh(MeshBuilder::slab({1, 1, 1}, 0.02f));
    const GpuMesh* box = mesh(MeshBuilder::box());
    const Material* floor = material(Material::lit({0.86f, 0.84f, 0.82f, 1}));
    const Material* wall = material(Material::lit({0.62f, 0.74f, 0.92f, 1}));
    const Material* coral = material(Material::lit({0.98f, 0.45f, 0.42f, 1}));
    const Material* white = material(Material::lit({0.95f, 0.95f, 0.97f, 1}));
    add(slab, floor, placed({0, -0.1f, 4}, 0, {16, 0.2f, 24}));
    add(slab, wall, placed({0, 3, 10}, 0, {16, 6.2f, 0.3f}));
    add(slab, wall, placed({-7, 3, 4}, 0, {0.3f, 6.2f, 24}));
    add(slab, wall, placed({7, 3, 4}, 0, {0.3f, 6.2f, 24}));
    add(box, white, placed({0, 0.45f, 0}, 0, {1.4f, 0.9f, 1.4f}));
    add(box, coral, placed({-2.6f, 0.4f, 1.5f}, 25, {0.8f, 0.8f, 0.8f}));
    add(box, coral, placed({2.8f, 0.3f, 3.0f}, -15, {0.6f, 0.6f, 0.6f}));

    const Material* glass = material(Material::glass());
    // Half the height of 1.3 below 1.55 is 0.9, so the pyramid's base sits at that height above
    // the floor.
    add(mesh(MeshBuilder::pyramid(1.2f, 1.3f)), glass, placed({0, 1.55f, 0}, 20));
    const ShardSet shards = ShardBuilder::pyramid(1.0f, 1.1f, 10, 3);
    for (size_t i = 0; i < shards.pieces.size(); ++i) {
      // 0.63 is about a tenth of a full turn in radians, so the ten shards lie evenly round an
      // ellipse. This works because each shard's mesh is built around its own centre.
      const float a = float(i) * 0.63f;
      add(mesh(shards.pieces[i].mesh), glass,
          placed({-1.4f + std::cos(a) * 1.4f, 0.15f, 2.2f + std::sin(a) * 0.9f}, float(i) * 40));
    }
    Material orb = Material::unlit({1.0f, 0.75f, 0.45f, 1});
    orb.emission = {0.4f, 0.2f, 0.05f};
    // The glowing ball has the same position as the point light above and the flare below; move
    // all three together.
    add(mesh(MeshBuilder::sphere(0.25f)), material(orb), placed({2.2f, 1.2f, 0.5f}));

    auto sparks = std::make_unique<ParticleSimulation>(7);
    sparks->settings.startColor = {1.0f, 0.8f, 0.35f, 1.0f};
    sparks->settings.coneAngle = 35;
    sparks->settings.startSpeed = 1.6f;
    sparks->settings.startSize = 0.12f;
    sparks->settings.gravity = 0.15f;
    sparks->settings.emissionRate = 40;
    sparks->settings.startLifetime = 1.4f;
    // Particles leave along the emitter's +z, and a turn of -90 degrees about x points that
    // straight up.
    const glm::mat4 sparkEmitter =
        glm::rotate(placed({0, 2.2f, 0}), glm::radians(-90.0f), glm::vec3(1, 0, 0));
    sparks->play();
    // One second is run beforehand so that the single frame has sparks to show: about 40 at this
    // rate, none of them yet past the lifetime of 1.4 s.
    for (int i = 0; i < 60; ++i) sparks->step(1.0f / 60.0f, sparkEmitter, 400);
    // The plain pointer must be taken before the move in the next line, which empties sparks. It
    // stays good afterwards because only the ownership moves, not the object.
    frame.particles.push_back({sparks.get(), sparkEmitter, nullptr, true});
    emitters.push_back(std::move(sparks));

    LineStrip line;
    // 24 segments need 25 points, so the loop includes 24. The sine lifts the strip from 2.6 at
    // its ends to 3.4 in the middle.
    for (int i = 0; i <= 24; ++i) {
      const float t = float(i) / 24.0f;
      line.points.push_back({-3.0f + 6.0f * t, 2.6f + std::sin(t * 3.14159f) * 0.8f, 4.0f});
    }
    line.startWidth = line.endWidth = 0.06f;
    line.startColor = {0.3f, 0.95f, 1.0f, 0.9f};
    line.endColor = {0.6f, 0.4f, 1.0f, 0.9f};
    frame.lines.push_back(line);

    SpriteInstance sprite;
    sprite.model = placed({-3.5f, 2.0f, 6.0f}, 0);
    sprite.size = {1.2f, 1.2f};
    sprite.color = {0.4f, 1.0f, 0.6f, 0.9f};
    frame.sprites.push_back(sprite);

    frame.flares.push_back({{2.2f, 1.2f, 0.5f}, {1.0f, 0.7f, 0.45f}, 0.8f, 0.2f});
  }
};

// The 2D rectangle whose pixels the test checks, and its colour.
const PixelRect kProbe{40, 40, 160, 60};
// Fully opaque, so the scene below cannot tint it. In bytes it is 255, 0.2 * 255 = 51 and 0.4 *
// 255 = 102, the colour the smoke test expects.
const glm::vec4 kProbeColor{1.0f, 0.2f, 0.4f, 1.0f};

// Must run between the painter's begin() and end(). Coordinates start at the bottom left, so h -
// 76 is near the top edge. Later calls paint over earlier ones, which is why each panel comes
// before its text.
void drawHud(Painter2D& painter, FontLibrary& fonts, glm::ivec2 screen) {
  const float w = float(screen.x), h = float(screen.y);
  painter.drawRect({16, h - 76, w - 32, 60}, {0.08f, 0.1f, 0.16f, 0.55f}, 18);
  TextStyle title;
  title.color = {1, 1, 1, 1};
  title.verticalAlign = TextVerticalAlign::Middle;
  title.shadowColor = {0, 0, 0, 0.45f};
  painter.drawText(*fonts.font(30, true), "Level 3", PixelRect{40, h - 76, 300, 60}, title);
  title.align = TextAlign::Right;
  painter.drawText(*fonts.font(30, true), "1250", PixelRect{w - 340, h - 76, 300, 60}, title);
  Quad2D ring;
  ring.position = {w * 0.5f, h - 46};
  ring.size = {44, 44};
  ring.color = {1.0f, 0.78f, 0.3f, 1.0f};
  // Half the side length as corner radius rounds the square into a circle.
  ring.cornerRadius = 22;
  ring.fill = FillMethod::Radial360;
  ring.fillAmount = 0.7f;
  painter.drawQuad(ring);
  // Drawn without a corner radius, since the test checks pixels right in its corners. Nothing
  // drawn later may reach it or the pixels next to it.
  painter.drawRect(kProbe, kProbeColor);
  // The mask has the button's own rectangle and must be popped again, or it would clip what is
  // drawn next.
  painter.pushMask({w - 220, 40, 180, 60});
  painter.drawRect({w - 220, 40, 180, 60}, {0.13f, 0.62f, 0.45f, 0.92f}, 20);
  TextStyle label;
  label.align = TextAlign::Center;
  label.verticalAlign = TextVerticalAlign::Middle;
  painter.drawText(*fonts.font(24, true), "PLAY", PixelRect{w - 220, 40, 180, 60}, label);
  painter.popMask();
}

TEST(GlRender, SmokeSceneDrawsGlassEffectsAndHud) {
  std::string why;
  // The platform's own flavour: desktop GL natively, ES (WebGL2) in the browser.
  auto window = openTestWindow(kDefaultGlTarget, &why);
  // Where GL is required a missing window is a failure, elsewhere a skip. Both macros return from
  // the test, so the window is there from here on.
  if (!window) {
    if (glRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  const glm::ivec2 screen = window->drawableSize();
  // Locals are destroyed in reverse order, so the renderer, painter, fonts and scene release their
  // GL objects while the window still exists.
  SceneRenderer renderer(kDefaultGlTarget);
  Painter2D painter(kDefaultGlTarget);
  FontLibrary fonts(SHARDLINE_CONTENT_DIR);
  TestScene scene;
  scene.build(screen);

  // Every quality level: scaled and multisampled 3D frames land under a full-size HUD.
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("quality " + std::to_string(level));
    // The same renderer and scene go through all levels, so switching quality on a live renderer
    // is tested as well.
    renderer.setQuality(QualitySettings::forLevel(level));
    renderer.resetStats();
    painter.resetStats();
    renderer.render(scene.frame, screen);
    painter.begin(screen);
    drawHud(painter, fonts, screen);
    painter.end();
    const Image shot = Image::readFramebuffer(screen.x, screen.y);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The level and the suffix keep the pictures apart, so a run with the variable set does not
    // overwrite those of a run without it.
    const std::string path = std::string(SHARDLINE_BINARY_DIR) + "/render_smoke_q" +
                             std::to_string(level) +
                             (std::getenv("SHARDLINE_REQUIRE_GL") ? "_xvfb" : "") + ".png";
    std::string error;
    EXPECT_TRUE(shot.savePng(path, &error)) << error;
    std::cout << "screenshot: " << path << "  draw calls: 3D " << renderer.stats().drawCalls
              << ", 2D " << painter.stats().drawCalls << "\n";

    // A blank or nearly flat picture has far fewer colours than the shaded scene.
    EXPECT_GE(shot.distinctColours(), 64u);
    // Inside the probe rectangle: its exact colour; one pixel outside: something else.
    auto atBottomLeft = [&](int x, int y) { return shot.pixel(x, screen.y - 1 - y); };
    const glm::u8vec4 expected(255, 51, 102, 255);
    // The rectangle starts at (40, 40) and is 160 by 60, so it covers x 40 to 199 and y 40 to 99:
    // its first pixel, its last and one inside. Image rows count from the top, so y = 40 is read
    // from row screen.y - 41.
    for (glm::ivec2 p : {glm::ivec2(40, 40), glm::ivec2(199, 99), glm::ivec2(120, 70)}) {
      EXPECT_EQ(atBottomLeft(p.x, p.y), expected) << p.x << "," << p.y;
    }
    // One pixel beyond each of the four sides, which catches an edge that is off by one or
    // blurred.
    for (glm::ivec2 p :
         {glm::ivec2(39, 70), glm::ivec2(200, 70), glm::ivec2(120, 100), glm::ivec2(120, 39)}) {
      EXPECT_NE(atBottomLeft(p.x, p.y), expected) << p.x << "," << p.y;
    }
  }
}

TEST(GlRender, ShadersBuildAndDrawOnDesktopAndEs) {
  for (GlTarget target : {GlTarget::Desktop, GlTarget::Es}) {
    SCOPED_TRACE(glTargetName(target));
    std::string why;
    auto window = openTestWindow(target, &why);
    if (!window) {
      // Only the platform's own flavour must be there (a browser has no desktop GL).
      if (glRequired() && target == kDefaultGlTarget) FAIL() << why;
      std::cout << "skipping " << glTargetName(target) << ": " << why << "\n";
      // The other flavour is still tried, and one that is skipped does not fail the test.
      continue;
    }
    std::cout << glTargetName(target) << ": " << glGetString(GL_VERSION) << "\n";
    // Building the renderers compiles and links every shader; a failure throws with the log.
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<Painter2D> painter;
    // Both are declared outside because the block has a scope of its own. The assertion ends the
    // test on a throw, so neither pointer is null below.
    ASSERT_NO_THROW({
      renderer = std::make_unique<SceneRenderer>(target);
      painter = std::make_unique<Painter2D>(target);
    });
    // And the whole frame draws without a GL error at the most demanding quality.
    const glm::ivec2 screen = window->drawableSize();
    // Made anew for each flavour, since its meshes belong to the context of this turn's window.
    TestScene scene;
    scene.build(screen);
    FontLibrary fonts(SHARDLINE_CONTENT_DIR);
    renderer->setQuality(QualitySettings::forLevel(3));
    renderer->render(scene.frame, screen);
    painter->begin(screen);
    drawHud(*painter, fonts, screen);
    painter->end();
    const Image shot = Image::readFramebuffer(screen.x, screen.y);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GE(shot.distinctColours(), 64u);
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Modules that keep GPU objects (the UI's textures) may go after the window: releasing them
// then must be harmless, not a call into a context that no longer exists.
TEST(GlRender, GpuObjectsOutlivingTheWindowAreReleasedSafely) {
  std::string why;
  auto window = openTestWindow(kDefaultGlTarget, &why);
  if (!window) {
    if (glRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  Image pixels;
  pixels.width = pixels.height = 4;
  // 4 * 4 pixels with 4 bytes each are 64 bytes.
  pixels.rgba.assign(64, 200);
  auto texture = std::make_unique<Texture>(pixels);
  auto mesh = std::make_unique<GpuMesh>(MeshBuilder::box());
  // This order is the test: the context goes first, then the texture and the mesh that were made
  // in it.
  window.reset();
  texture.reset();
  mesh.reset();
  // Getting here is the result; a crash in a release above would have ended the run.
  SUCCEED();
}

}  // namespace
}  // namespace platform
