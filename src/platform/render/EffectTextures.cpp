#include "platform/render/EffectTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

namespace {

// A square picture whose alpha is f(distance from the centre, 0..1 at the edge); colour white.
Image radial(int size, const std::function<float(float)>& alpha) {
  Image image;
  image.width = size;
  image.height = size;
  image.rgba.resize(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float a = std::clamp(alpha(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
      uint8_t* p = &image.rgba[static_cast<size_t>((y * size + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
  return image;
}

}  // namespace

EffectTextures EffectTextures::make() {
  EffectTextures t;
  Image white;
  white.width = white.height = 2;
  white.rgba.assign(16, 255);
  t.white = std::make_shared<Texture>(white, Texture::Options{false, false});
  // The soft dot, glow and ring keep their mipmaps: small particles and the rims of ground
  // shadows sample them far smaller than they are, and without the levels those pixels change
  // (by up to 76/255). The levels are built on the CPU, so they cost no driver work at load.
  const Texture::Options mipmapped{};
  t.softDot = std::make_shared<Texture>(radial(64,
                                               [](float d) {
                                                 const float f = std::max(0.0f, 1.0f - d);
                                                 return f * f * (3.0f - 2.0f * f);
                                               }),
                                        mipmapped);
  t.glow = std::make_shared<Texture>(radial(128,
                                            [](float d) {
                                              const float f = std::max(0.0f, 1.0f - d);
                                              return 0.55f * f * f * f +
                                                     0.45f * std::exp(-d * d * 40.0f);
                                            }),
                                     mipmapped);
  t.ring = std::make_shared<Texture>(radial(128,
                                            [](float d) {
                                              const float band =
                                                  std::exp(-std::pow((d - 0.8f) * 9.0f, 2.0f));
                                              return 0.5f * band + 0.12f * std::max(0.0f, 1.0f - d);
                                            }),
                                     mipmapped);
  Image edge;
  edge.width = 4;
  edge.height = 32;
  edge.rgba.resize(4 * 32 * 4);
  for (int y = 0; y < 32; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / 32.0f * 2.0f - 1.0f;
    const float a = std::clamp((1.0f - std::abs(v)) * 3.0f, 0.0f, 1.0f);
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = &edge.rgba[static_cast<size_t>((y * 4 + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
  t.lineEdge = std::make_shared<Texture>(edge, Texture::Options{false, false});
  return t;
}

}  // namespace platform
