// Opaque batches draw in an order that is the same in every run: the order the renderer made
// their materials in, not their addresses (which change from run to run). Where two surfaces
// meet at one depth the one drawn first stays in front, so an address order let a run's picture
// differ from the last one's. Needs a display (run under xvfb-run, see tests.cmake).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "GlTestWindow.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/SceneRenderer.h"

namespace platform {
namespace {

TEST(GlRender, OpaqueBatchesDrawInTheOrderOfTheirMaterialsNotOfTheirAddresses) {
  std::string why;
  auto window = openTestWindow(kDefaultGlTarget, &why);
  if (!window) {
    if (glRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  const glm::ivec2 screen = window->drawableSize();
  SceneRenderer renderer(kDefaultGlTarget);
  const GpuMesh box(MeshBuilder::box());
  RenderFrame frame;
  frame.camera.position = {0.0f, 0.0f, -4.0f};
  frame.camera.view = glm::lookAtLH(frame.camera.position, glm::vec3(0), glm::vec3(0, 1, 0));
  frame.camera.projection =
      glm::perspectiveLH_NO(glm::radians(55.0f), float(screen.x) / float(screen.y), 0.1f, 50.0f);
  frame.lights.push_back({});

  // Two boxes in one place, red and green: every pixel of them is a tie of depths.
  const Material red = Material::unlit({1, 0, 0, 1}), green = Material::unlit({0, 1, 0, 1});
  // `first` and `second` are the materials in the order the renderer made them; `slots` holds
  // them in memory either way round.
  auto centre = [&](const Material& first, const Material& second, bool firstAtLowerAddress) {
    std::vector<Material> slots =
        firstAtLowerAddress ? std::vector{first, second} : std::vector{second, first};
    Material& a = slots[firstAtLowerAddress ? 0 : 1];
    Material& b = slots[firstAtLowerAddress ? 1 : 0];
    a.order = 1;
    b.order = 2;
    frame.meshes.clear();
    // Listed later-made first, so the frame's own order does not decide either.
    frame.meshes.push_back({&box, &b, glm::mat4(1.0f), glm::vec4(1.0f)});
    frame.meshes.push_back({&box, &a, glm::mat4(1.0f), glm::vec4(1.0f)});
    renderer.render(frame, screen);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return Image::readFramebuffer(screen.x, screen.y).pixel(screen.x / 2, screen.y / 2);
  };
  const glm::u8vec4 redFirst = centre(red, green, true);
  EXPECT_EQ(centre(red, green, false), redFirst) << "the addresses changed the picture";
  const glm::u8vec4 greenFirst = centre(green, red, true);
  EXPECT_EQ(centre(green, red, false), greenFirst) << "the addresses changed the picture";
  // The made order does decide: one colour or the other in front, not a mix.
  EXPECT_NE(redFirst, greenFirst);
  for (const glm::u8vec4& c : {redFirst, greenFirst}) {
    EXPECT_TRUE((c.x > 200 && c.y < 50) || (c.y > 200 && c.x < 50))
        << int(c.x) << "," << int(c.y) << "," << int(c.z);
  }
}

}  // namespace
}  // namespace platform
