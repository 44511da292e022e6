// Batched drawing makes the picture unbatched drawing makes. Each comparison draws the same
// frame twice into a hidden window: once with one texture object shared (the drawing merges
// into few draws) and once with a copy of it per item, or one texture per batch (one draw
// each), and every pixel must match. Needs a display (run under xvfb-run, see tests.cmake).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "GlTestWindow.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Painter2D.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

int differentPixels(const Image& a, const Image& b) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  if (a.width != b.width || a.height != b.height) return -1;
  int different = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) different += a.pixel(x, y) != b.pixel(x, y);
  }
  return different;
}

// A picture with detail in every channel and alpha, so a wrong texture or texel shows.
Image pattern(int size, glm::vec3 tint) {
  Image image;
  image.width = image.height = size;
  image.rgba.resize(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float fx = float(x) / float(size - 1), fy = float(y) / float(size - 1);
      const float d = glm::length(glm::vec2(fx, fy) * 2.0f - 1.0f);
      uint8_t* p = &image.rgba[static_cast<size_t>((y * size + x) * 4)];
      p[0] = static_cast<uint8_t>(255.0f * tint.x * (0.5f + 0.5f * fx));
      p[1] = static_cast<uint8_t>(255.0f * tint.y * (((x / 4 + y / 4) % 2) ? 1.0f : 0.6f));
      p[2] = static_cast<uint8_t>(255.0f * tint.z * (1.0f - 0.5f * fy));
      p[3] = static_cast<uint8_t>(255.0f * glm::clamp(1.2f - d, 0.0f, 1.0f));
    }
  }
  return image;
}

struct Emitter {
  std::unique_ptr<ParticleSimulation> simulation;
  glm::mat4 toWorld;
  bool additive;
};

// Emitters side by side and overlapping: blended and additive, in world space and in their own
// (turned and moved) space, more of the latter than one draw's table of matrices holds.
std::vector<Emitter> emitters() {
  std::vector<Emitter> out;
  for (int i = 0; i < 13; ++i) {
    Emitter e;
    e.simulation = std::make_unique<ParticleSimulation>(100 + i);
    ParticleSettings& s = e.simulation->settings;
    s.worldSpace = i % 3 == 0;
    s.startColor = {0.3f + 0.05f * float(i), 0.9f - 0.05f * float(i), 0.6f, 0.85f};
    s.coneAngle = 40;
    s.startSpeed = 1.2f;
    s.startSize = 0.35f;
    s.emissionRate = 30;
    s.startLifetime = 1.5f;
    s.gravity = 0.05f;
    e.additive = i % 2 == 1;
    e.toWorld = glm::rotate(glm::translate(glm::mat4(1.0f), {-3.0f + 0.5f * float(i), 0.6f, 2.0f}),
                            glm::radians(-70.0f + 10.0f * float(i)), glm::vec3(1, 0, 0.3f));
    e.simulation->play();
    for (int k = 0; k < 50; ++k) e.simulation->step(1.0f / 60.0f, e.toWorld, 400);
    out.push_back(std::move(e));
  }
  return out;
}

TEST(GlRender, ParticlesOfManyEmittersInFewDrawsLookTheSameAsOneDrawEach) {
  std::string why;
  auto window = openTestWindow(kDefaultGlTarget, &why);
  if (!window) {
    if (glRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  const glm::ivec2 screen = window->drawableSize();
  SceneRenderer renderer(kDefaultGlTarget);
  const Image dot = pattern(32, {1.0f, 0.9f, 0.8f});
  const Texture shared(dot);
  std::vector<std::unique_ptr<Texture>> copies;
  const std::vector<Emitter> sources = emitters();
  for (size_t i = 0; i < sources.size(); ++i) copies.push_back(std::make_unique<Texture>(dot));

  GpuMesh floorMesh(MeshBuilder::box());
  const Material floor = Material::lit({0.5f, 0.55f, 0.6f, 1});
  RenderFrame frame;
  frame.camera.position = {0.0f, 2.0f, -5.0f};
  frame.camera.view = glm::lookAtLH(frame.camera.position, glm::vec3(0, 1, 2), glm::vec3(0, 1, 0));
  frame.camera.projection =
      glm::perspectiveLH_NO(glm::radians(55.0f), float(screen.x) / float(screen.y), 0.1f, 100.0f);
  frame.lights.push_back({});
  frame.meshes.push_back(
      {&floorMesh, &floor,
       glm::scale(glm::translate(glm::mat4(1.0f), {0, -0.1f, 3}), {12, 0.2f, 12}),
       glm::vec4(1.0f)});

  for (int quality = 1; quality <= 3; ++quality) {
    SCOPED_TRACE("quality " + std::to_string(quality));
    renderer.setQuality(QualitySettings::forLevel(quality));
    Image shots[2];
    int draws[2] = {0, 0};
    for (const bool oneTexture : {false, true}) {
      frame.particles.clear();
      for (size_t i = 0; i < sources.size(); ++i) {
        frame.particles.push_back({sources[i].simulation.get(), sources[i].toWorld,
                                   oneTexture ? &shared : copies[i].get(), sources[i].additive});
      }
      renderer.resetStats();
      renderer.render(frame, screen);
      shots[oneTexture] = Image::readFramebuffer(screen.x, screen.y);
      draws[oneTexture] = renderer.stats().drawCalls;
      ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Thirteen draws against two: nine emitters in their own space need more matrices than one
    // draw holds.
    EXPECT_EQ(draws[0] - draws[1], 11);
    EXPECT_GT(shots[1].distinctColours(), 64u);
    EXPECT_EQ(differentPixels(shots[0], shots[1]), 0);
  }

  // An emitter in its own space draws where its matrix puts it: moved to the right, it changes
  // no pixel of the left half of the frame.
  renderer.setQuality(QualitySettings::forLevel(2));
  frame.particles.clear();
  renderer.render(frame, screen);
  const Image without = Image::readFramebuffer(screen.x, screen.y);
  const Emitter& local = sources[1];
  ASSERT_FALSE(local.simulation->settings.worldSpace);
  glm::mat4 right = local.toWorld;
  right[3] += glm::vec4(3.5f, 0, 0, 0);
  frame.particles.push_back({local.simulation.get(), right, &shared, false});
  renderer.render(frame, screen);
  const Image with = Image::readFramebuffer(screen.x, screen.y);
  int changedLeft = 0, changedRight = 0;
  for (int y = 0; y < screen.y; ++y) {
    for (int x = 0; x < screen.x; ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      ++(x < screen.x / 2 ? changedLeft : changedRight);
    }
  }
  EXPECT_EQ(changedLeft, 0);
  EXPECT_GT(changedRight, 200);
}

// Text, solid and rounded rectangles, fills, grey-scale and pictures of six textures (mipmapped
// ones drawn smaller than they are too, and one that is not mipmapped), in and out of a mask.
void paintScene(Painter2D& p, FontLibrary& fonts, const std::vector<const Texture*>& pictures,
                glm::ivec2 screen) {
  const float h = float(screen.y);
  TextStyle text;
  text.shadowColor = {0, 0, 0, 0.5f};
  p.drawRect({10, h - 70, 700, 60}, {0.1f, 0.1f, 0.2f, 0.7f}, 16);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const float x = 20.0f + 110.0f * float(i);
    p.drawImage(PixelRect{x, h - 180, 96, 96}, *pictures[i], {1, 1, 1, 0.9f});
    p.drawImage(PixelRect{x, h - 380, 24, 24}, *pictures[i]);  // minified
    Quad2D q;
    q.position = {x + 48, h - 300};
    q.size = {70, 70};
    q.rotation = 15.0f * float(i);
    q.texture = pictures[(i + 2) % pictures.size()];
    q.fill = FillMethod::Radial360;
    q.fillAmount = 0.2f + 0.15f * float(i);
    q.grayscale = i == 3;
    q.cornerRadius = 12;
    p.drawQuad(q);
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    p.drawText(*fonts.font(20, i % 2 == 0), "Shard " + std::to_string(i),
               PixelRect{20.0f + 110.0f * float(i), h - 220, 100, 30}, text);
  }
  p.pushMask({40, 40, 300, 120});
  for (size_t i = 0; i < pictures.size(); ++i) {
    const float x = 20.0f + 70.0f * float(i);
    p.drawImage(PixelRect{x, 30, 90, 90}, *pictures[pictures.size() - 1 - i]);
    p.drawRect(PixelRect{x + 10, 60, 40, 20}, {0.9f, 0.3f, 0.2f, 0.8f}, 6);
  }
  p.popMask();
  p.drawText(*fonts.font(28, true), "after the mask", PixelRect{400, 40, 300, 60}, text);
}

TEST(GlRender, PainterBatchesOfSeveralTexturesLookTheSameAsOneTextureEach) {
  std::string why;
  auto window = openTestWindow(kDefaultGlTarget, &why);
  if (!window) {
    if (glRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  const glm::ivec2 screen = window->drawableSize();
  Painter2D painter(kDefaultGlTarget);
  FontLibrary fonts(SHARDLINE_CONTENT_DIR);
  std::vector<std::unique_ptr<Texture>> owned;
  std::vector<const Texture*> pictures;
  for (int i = 0; i < 6; ++i) {
    owned.push_back(std::make_unique<Texture>(
        pattern(64, {0.4f + 0.12f * float(i), 1.0f - 0.12f * float(i), 0.7f}),
        Texture::Options{i != 4, false}));
    pictures.push_back(owned.back().get());
  }
  Image shots[2];
  int draws[2] = {0, 0};
  for (const int perBatch : {1, Painter2D::kTexturesPerBatch}) {
    const int k = perBatch == 1 ? 0 : 1;
    painter.setTexturesPerBatch(perBatch);
    // Twice: the first frame renders the glyphs into the atlas.
    for (int pass = 0; pass < 2; ++pass) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glClearColor(0.3f, 0.5f, 0.4f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      painter.resetStats();
      painter.begin(screen);
      paintScene(painter, fonts, pictures, screen);
      painter.end();
    }
    shots[k] = Image::readFramebuffer(screen.x, screen.y);
    draws[k] = painter.stats().drawCalls;
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  EXPECT_GE(draws[0], 2 * draws[1]) << draws[0] << " against " << draws[1];
  EXPECT_GT(shots[1].distinctColours(), 64u);
  EXPECT_EQ(differentPixels(shots[0], shots[1]), 0);
}

// Warming the painter up with every kind of texture (at scene load) draws nothing and counts no
// draw call: the frame painted after it is the frame painted without it.
TEST(GlRender, PainterWarmUpLeavesNoPixelAndNoDrawCall) {
  std::string why;
  auto window = openTestWindow(kDefaultGlTarget, &why);
  if (!window) {
    if (glRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  const glm::ivec2 screen = window->drawableSize();
  Painter2D painter(kDefaultGlTarget);
  FontLibrary fonts(SHARDLINE_CONTENT_DIR);
  const Texture mipmapped(pattern(64, {0.9f, 0.4f, 0.2f}), Texture::Options{true, false});
  const Texture plain(pattern(48, {0.2f, 0.5f, 0.9f}), Texture::Options{false, false});
  const std::vector<const Texture*> pictures = {&mipmapped, &plain};
  Image shots[2];
  int draws[2] = {0, 0};
  for (int warm = 0; warm < 2; ++warm) {
    for (int pass = 0; pass < 2; ++pass) {  // the first pass renders the glyphs
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glClearColor(0.3f, 0.5f, 0.4f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      painter.resetStats();
      painter.begin(screen);
      if (warm) {
        for (const Texture* t : {static_cast<const Texture*>(nullptr), &painter.glyphs().texture(),
                                 &mipmapped, &plain}) {
          painter.warmUp(t);
        }
      }
      paintScene(painter, fonts, pictures, screen);
      painter.end();
    }
    shots[warm] = Image::readFramebuffer(screen.x, screen.y);
    draws[warm] = painter.stats().drawCalls;
  }
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(draws[1], draws[0]);
  EXPECT_GT(shots[1].distinctColours(), 16u);
  EXPECT_EQ(differentPixels(shots[0], shots[1]), 0);
}

}  // namespace
}  // namespace platform
