#pragma once
// RGBA8 pixels on the CPU, rows from the top. Read back from the drawn frame for screenshots and
// saved as PNG (SDL2_image).

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace platform {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first

  bool empty() const { return width <= 0 || height <= 0; }
  // Pixel at (x, y) with y from the TOP row; components 0..255.
  glm::u8vec4 pixel(int x, int y) const;
  // Number of distinct colours (alpha ignored).
  size_t distinctColours() const;

  // The next mipmap level: half the size in each direction (rounded down, at least 1), each
  // pixel the bilinear sample of this picture at its centre, with 8-bit weights and steps (what
  // Mesa's software driver computes for glGenerateMipmap, to the bit).
  Image nextMipLevel() const;

  // Reads the currently bound read framebuffer (the drawn frame) of the given size.
  static Image readFramebuffer(int width, int height);
  // Writes a PNG; returns false with `error` filled when the file cannot be written.
  bool savePng(const std::string& path, std::string* error = nullptr) const;
  // Loads any picture SDL2_image reads (PNG, SVG...); empty Image with `error` on failure.
  static Image load(const std::string& path, std::string* error = nullptr);
};

}  // namespace platform
