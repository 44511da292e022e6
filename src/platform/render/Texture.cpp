#include "platform/render/Texture.h"

#include <stdexcept>
#include <vector>

namespace platform {

// Texture rows are stored top row first, so texture coordinate v = 0 is the top of the picture
// (the 2D painter and sprites flip v accordingly).
Texture::Texture(const Image& image, const Options& options)
    : width_(image.width), height_(image.height) {
  allocate(image.rgba.data(), options);
  if (!mipmaps_) return;
  // The smaller levels are made here rather than by glGenerateMipmap: the software driver
  // would draw them with a shader it compiles first (about 0.1 s before the first frame), and
  // these are the same pixels.
  if (width_ <= 1 && height_ <= 1) return;
  Image level = image.nextMipLevel();
  for (int i = 1;; ++i) {
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, level.rgba.data());
    if (level.width == 1 && level.height == 1) break;
    level = level.nextMipLevel();
  }
}

Texture::Texture(int width, int height, const Options& options) : width_(width), height_(height) {
  std::vector<uint8_t> clear(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  allocate(clear.data(), options);
  if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::allocate(const void* rgba, const Options& options) {
  texture_ = makeGlTexture();
  mipmaps_ = options.mipmaps;
  glBindTexture(GL_TEXTURE_2D, texture_.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, const Options& options) {
  std::string error;
  Image image = Image::load(path, &error);
  if (image.empty()) throw std::runtime_error(error);
  return std::make_shared<Texture>(image, options);
}

void Texture::update(int x, int y, int width, int height, const void* rgba) {
  glBindTexture(GL_TEXTURE_2D, texture_.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture_.id());
}

}  // namespace platform
