// The offscreen 3D frame reaches the screen as its resolved picture: a multisampled frame of the
// screen's size (resolved straight onto the screen where the driver allows) gives the pixels a
// resolve into a texture of its own gives. Needs a display (run under xvfb-run, see tests.cmake).
#include <gtest/gtest.h>

#include <vector>

#include "GlTestWindow.h"
#include "platform/render/GlObjects.h"
#include "platform/render/Image.h"
#include "platform/render/OffscreenTarget.h"

namespace platform {
namespace {

// Coloured blocks cleared into the bound framebuffer (scissored clears need no shader).
void paintBlocks(glm::ivec2 size) {
  glViewport(0, 0, size.x, size.y);
  glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  for (int i = 0; i < 6; ++i) {
    glScissor(20 + 90 * i, 15 + 37 * i, 70 + 11 * i, 40 + 23 * i);
    glClearColor(0.15f * float(i), 1.0f - 0.12f * float(i), 0.5f + 0.08f * float(i), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

TEST(GlRender, MultisampledFrameLandsOnTheScreenAsItsResolvedPicture) {
  std::string why;
  auto window = openTestWindow(kDefaultGlTarget, &why);
  if (!window) {
    if (glRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  const glm::ivec2 screen = window->drawableSize();
  OffscreenTarget target;
  target.ensure(screen, 4);
  ASSERT_GT(target.samples(), 0);
  target.bind();
  GLint multisampled = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &multisampled);
  paintBlocks(screen);

  // The reference: resolved into a renderbuffer of the test's own and read back.
  GlFramebuffer resolved = makeGlFramebuffer();
  GlRenderbuffer color = makeGlRenderbuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, resolved.id());
  glBindRenderbuffer(GL_RENDERBUFFER, color.id());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, screen.x, screen.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.id());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(multisampled));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.id());
  glBlitFramebuffer(0, 0, screen.x, screen.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.id());
  const Image expected = Image::readFramebuffer(screen.x, screen.y);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Twice: the first present finds out how the driver resolves, the second goes that way.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("present " + std::to_string(i + 1));
    target.present(screen);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const Image shown = Image::readFramebuffer(screen.x, screen.y);
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    int different = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const glm::u8vec4 a = shown.pixel(x, y), b = expected.pixel(x, y);
        different += a.x != b.x || a.y != b.y || a.z != b.z;  // the screen may have no alpha
      }
    }
    EXPECT_EQ(different, 0);
    EXPECT_GE(shown.distinctColours(), 7u);
  }
}

TEST(GlRender, MultisampledFrameSmallerThanTheScreenResolvesThroughATargetMadeWhenNeeded) {
  std::string why;
  auto window = openTestWindow(kDefaultGlTarget, &why);
  if (!window) {
    if (glRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  const glm::ivec2 screen = window->drawableSize();
  OffscreenTarget target;
  target.ensure(screen / 2, 4);
  ASSERT_GT(target.samples(), 0);
  // Nothing resolves yet, so nothing holds a single-sample copy of the frame.
  EXPECT_FALSE(target.hasResolveTarget());
  target.bind();
  paintBlocks(screen / 2);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // A multisampled frame cannot be stretched while it resolves: it goes through the target.
  target.present(screen);
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(target.hasResolveTarget());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const Image shown = Image::readFramebuffer(screen.x, screen.y);
  const glm::u8vec4 corner = shown.pixel(2, 2);  // the background colour, stretched
  EXPECT_NEAR(corner.x, 26, 1);
  EXPECT_NEAR(corner.y, 51, 1);
  EXPECT_NEAR(corner.z, 77, 1);
  EXPECT_GE(shown.distinctColours(), 7u);
}

}  // namespace
}  // namespace platform
