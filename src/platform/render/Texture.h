#pragma once
// A 2D texture on the GPU (RGBA8, linear filtering, mipmaps for pictures). Made from an Image,
// a picture file (PNG/SVG through SDL2_image) or raw pixels; updated in place for atlases.

#include <memory>
#include <string>

#include "platform/render/GlObjects.h"
#include "platform/render/Image.h"

namespace platform {

class Texture {
 public:
  struct Options {
    bool mipmaps = true;
    bool repeat = false;  // wrap instead of clamping at the edges
  };

  Texture(const Image& image, const Options& options);
  explicit Texture(const Image& image) : Texture(image, Options{}) {}
  // An empty (transparent) texture to be filled with update().
  Texture(int width, int height, const Options& options);

  // Loads a picture; throws std::runtime_error naming the file when it cannot be read.
  static std::shared_ptr<Texture> fromFile(const std::string& path, const Options& options);
  static std::shared_ptr<Texture> fromFile(const std::string& path) {
    return fromFile(path, Options{});
  }

  // Replaces a rectangle (x, y from the top-left of the texture) with RGBA8 pixels.
  void update(int x, int y, int width, int height, const void* rgba);
  void bind(int unit) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool mipmapped() const { return mipmaps_; }
  GLuint id() const { return texture_.id(); }

 private:
  void allocate(const void* rgba, const Options& options);

  GlTexture texture_;
  int width_ = 0;
  int height_ = 0;
  bool mipmaps_ = false;
};

}  // namespace platform
