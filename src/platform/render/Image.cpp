/*
 * Moves RGBA8 pictures between files, the framebuffer and CPU memory, and shrinks them one mip
 * level at a time. Whatever the source, pixels end up tightly packed with the top row first, which
 * the indexing in the other methods relies on. SDL surfaces sit in owning pointers, so early
 * returns free them too. File failures come back as false or an empty Image, with a message if the
 * caller passed a string.
 */
#include "platform/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include "platform/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace platform {

namespace {
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
}  // namespace

namespace {

// a + (b - a) * w / 256, rounded, with the arithmetic shift of the driver's fixed-point lerp.
int lerp8(int a, int b, int w) {
  // The weight runs from 0 to 256, and 128 adds half a step for rounding: a = 10, b = 20, w = 128
  // gives 10 + (1408 >> 8) = 15.
  return a + (((b - a) * w + 128) >> 8);
}

// Where the centre of each of `to` pixels falls among `from` texels: the texel before it and
// the weight of the next one, in 1/256.
struct Tap {
  int first, next, weight;
};
// Shrinking 5 texels to 2 puts the centres at 0.75 and 3.25: texels 0 and 1 with weight 192, then
// texels 3 and 4 with weight 64.
std::vector<Tap> taps(int from, int to) {
  std::vector<Tap> out(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) {
    const float at =
        (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
    const float whole = std::floor(at);
    // Both texels are clamped into the source; a side one texel long uses texel 0 twice.
    const int first = std::max(0, static_cast<int>(whole));
    out[static_cast<size_t>(i)] = {first, std::min(from - 1, first + 1),
                                   static_cast<int>((at - whole) * 256.0f + 0.5f)};
  }
  return out;
}

}  // namespace

// The picture must not be empty: even the smallest result is 1 by 1 and samples texel 0.
Image Image::nextMipLevel() const {
  Image out;
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  // Taps depend on one axis only, so they are worked out once per column and once per row.
  const std::vector<Tap> xs = taps(width, out.width), ys = taps(height, out.height);
  auto at = [&](int x, int y, int c) {
    return static_cast<int>(
        rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
             static_cast<size_t>(c)]);
  };
  uint8_t* p = out.rgba.data();
  for (const Tap& y : ys) {
    for (const Tap& x : xs) {
      for (int c = 0; c < 4; ++c) {
        // Each blend rounds to a whole number, across first and then down; swapping the axes could
        // change the last bit.
        const int top = lerp8(at(x.first, y.first, c), at(x.next, y.first, c), x.weight);
        const int bottom = lerp8(at(x.first, y.next, c), at(x.next, y.next, c), x.weight);
        *p++ = static_cast<uint8_t>(lerp8(top, bottom, y.weight));
      }
    }
  }
  return out;
}

// The caller keeps x and y inside the picture, as nothing is checked here. In a picture 10 wide,
// (3, 2) starts at byte (20 + 3) * 4 = 92.
glm::u8vec4 Image::pixel(int x, int y) const {
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

size_t Image::distinctColours() const {
  std::unordered_set<uint32_t> colours;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    colours.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
  }
  return colours.size();
}

Image Image::readFramebuffer(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // This setting stays in the GL context after the call.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL reads bottom row first; flip so the top row comes first as in picture files.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> swap(row);
  // Swapping stops at half the height: of 5 rows, 0 and 4 then 1 and 3 trade places, and row 2
  // stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = image.rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = image.rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // a frame is opaque
  return image;
}

bool Image::savePng(const std::string& path, std::string* error) const {
  // The surface borrows the pixels without copying or freeing them, so rgba must outlive it; the
  // cast is needed because SDL takes a non-const pointer.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888));
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    if (error) *error = "cannot write '" + path + "': " + SDL_GetError();
    return false;
  }
  return true;
}

Image Image::load(const std::string& path, std::string* error) {
  SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    if (error) *error = "cannot read picture '" + path + "': " + IMG_GetError();
    return {};
  }
  // On little-endian machines ABGR8888 lies in memory as R, G, B, A bytes, the order rgba uses.
  SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
  if (!converted) {
    if (error) *error = "cannot convert picture '" + path + "': " + SDL_GetError();
    return {};
  }
  Image image;
  image.width = converted->w;
  image.height = converted->h;
  image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  const auto* src = static_cast<const uint8_t*>(converted->pixels);
  // The surface may pad its rows, so the source steps by pitch and the target by width * 4.
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * image.width * 4,
                src + static_cast<size_t>(y) * converted->pitch,
                static_cast<size_t>(image.width) * 4);
  }
  return image;
}

}  // namespace platform
