#pragma once
// A linked GLSL program built from one source per stage for both targets: the source starts
// after the version line, which is chosen per target ("#version 330 core" on desktop,
// "#version 300 es" plus default precisions on phones). Sources keep to what both share.

#include <functional>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/GlObjects.h"
#include "platform/render/GlTarget.h"

namespace platform {

// A shader that does not compile or link; the message names the program and holds the driver log.
class ShaderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lines put before every shader source for a target.
std::string shaderPrefix(GlTarget target);

class ShaderProgram {
 public:
  ShaderProgram() = default;
  // Compiles and links; throws ShaderError naming `name` and quoting the driver's log.
  ShaderProgram(GlTarget target, std::string_view name, std::string_view vertexSource,
                std::string_view fragmentSource);

  void use() const { glUseProgram(program_.id()); }
  GLuint id() const { return program_.id(); }
  explicit operator bool() const { return static_cast<bool>(program_); }

  // Location of a uniform (-1 when the driver optimised it away); cached per name.
  GLint uniform(const char* name) const;
  void set(const char* name, int value) const;
  void set(const char* name, float value) const;
  void set(const char* name, const glm::vec2& value) const;
  void set(const char* name, const glm::vec3& value) const;
  void set(const char* name, const glm::vec4& value) const;
  void set(const char* name, const glm::mat3& value) const;
  void set(const char* name, const glm::mat4& value) const;
  // Arrays of vectors (light tables).
  void set(const char* name, const glm::vec4* values, int count) const;

 private:
  // Looked up by the name's characters, so setting a uniform builds no string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  GlProgram program_;
  std::string name_;
  mutable std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> uniforms_;
};

}  // namespace platform
