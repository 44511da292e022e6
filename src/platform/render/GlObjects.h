#pragma once
// Move-only owners of OpenGL object names (buffers, vertex arrays, textures, framebuffers,
// renderbuffers, shaders, programs), so each one is released exactly once. An owner that
// outlives its context (a module shut down after the window) lets go without calling GL: the
// context took its objects with it, and GL calls without a context abort.

#include <SDL2/SDL_video.h>
#include "platform/render/GlApi.h"

#include <utility>

namespace platform {

inline void glDeleteBufferName(GLuint id) {
  glDeleteBuffers(1, &id);
}
inline void glDeleteVertexArrayName(GLuint id) {
  glDeleteVertexArrays(1, &id);
}
inline void glDeleteTextureName(GLuint id) {
  glDeleteTextures(1, &id);
}
inline void glDeleteFramebufferName(GLuint id) {
  glDeleteFramebuffers(1, &id);
}
inline void glDeleteRenderbufferName(GLuint id) {
  glDeleteRenderbuffers(1, &id);
}
inline void glDeleteShaderName(GLuint id) {
  glDeleteShader(id);
}
inline void glDeleteProgramName(GLuint id) {
  glDeleteProgram(id);
}

template <void (*Delete)(GLuint)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint id) : id_(id) {}
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  GlName(GlName&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~GlName() { reset(); }

  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_ != 0 && SDL_GL_GetCurrentContext() != nullptr) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

using GlBuffer = GlName<glDeleteBufferName>;
using GlVertexArray = GlName<glDeleteVertexArrayName>;
using GlTexture = GlName<glDeleteTextureName>;
using GlFramebuffer = GlName<glDeleteFramebufferName>;
using GlRenderbuffer = GlName<glDeleteRenderbufferName>;
using GlShader = GlName<glDeleteShaderName>;
using GlProgram = GlName<glDeleteProgramName>;

inline GlBuffer makeGlBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return GlBuffer(id);
}
inline GlVertexArray makeGlVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return GlVertexArray(id);
}
inline GlTexture makeGlTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return GlTexture(id);
}
inline GlFramebuffer makeGlFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return GlFramebuffer(id);
}
inline GlRenderbuffer makeGlRenderbuffer() {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  return GlRenderbuffer(id);
}

}  // namespace platform
