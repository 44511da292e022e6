// Mipmaps made on the CPU are the driver's own: every level of a texture made from a picture
// equals what glGenerateMipmap makes of the same picture (to the bit on Mesa's software driver,
// within a step per level elsewhere), for odd and even sizes and every picture the game ships.
// Needs a display (run under xvfb-run, see tests.cmake).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "GlTestWindow.h"
#include "platform/render/GlObjects.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

Image readLevel(const Texture& texture, int level, int width, int height) {
  GlFramebuffer framebuffer = makeGlFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.id(), level);
  Image out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return out;
}

Image noise(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (uint8_t& v : image.rgba) v = static_cast<uint8_t>(random() & 0xFF);
  return image;
}

TEST(GlRender, MipmapsMadeOnTheCpuAreTheDriversOwn) {
  std::string why;
  auto window = openTestWindow(kDefaultGlTarget, &why);
  if (!window) {
    if (glRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const bool softwareDriver = renderer.find("llvmpipe") != std::string::npos;

  std::vector<std::pair<std::string, Image>> pictures;
  for (auto [w, h] :
       std::vector<std::pair<int, int>>{{64, 64}, {16, 8}, {66, 66}, {7, 5}, {1, 9}}) {
    pictures.emplace_back(std::to_string(w) + "x" + std::to_string(h) + " noise",
                          noise(w, h, static_cast<unsigned>(w * 31 + h)));
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::string(SHARDLINE_CONTENT_DIR) + "/sprites")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".png" && ext != ".svg") continue;
    std::string error;
    Image image = Image::load(entry.path().string(), &error);
    ASSERT_FALSE(image.empty()) << error;
    pictures.emplace_back(entry.path().filename().string(), std::move(image));
  }
  ASSERT_GT(pictures.size(), 10u);

  for (const auto& [name, image] : pictures) {
    SCOPED_TRACE(name);
    const Texture ours(image, Texture::Options{true, false});
    const Texture drivers(image, Texture::Options{false, false});
    drivers.bind(0);
    glGenerateMipmap(GL_TEXTURE_2D);
    int w = image.width, h = image.height;
    for (int level = 1; w > 1 || h > 1; ++level) {
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
      const Image a = readLevel(ours, level, w, h), b = readLevel(drivers, level, w, h);
      int different = 0, furthest = 0;
      for (size_t i = 0; i < a.rgba.size(); ++i) {
        const int d = std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
        different += d != 0;
        furthest = std::max(furthest, d);
      }
      if (softwareDriver) {
        EXPECT_EQ(different, 0) << "level " << level;
      }
      // Elsewhere within a step per level: drivers round differently, and each level is made
      // from the one before.
      EXPECT_LE(furthest, level) << "level " << level;
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace platform
