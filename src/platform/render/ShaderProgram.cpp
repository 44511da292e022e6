/*
 * Turns a pair of GLSL sources into a linked program and sets its uniforms by name. The
 * constructor compiles both stages, links them and throws with the driver's log at the first
 * failure, so a constructed program is ready to use. The set overloads look up locations through
 * one cache and write to whichever program is bound, so use() must come before them.
 */
#include "platform/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace platform {

std::string shaderPrefix(GlTarget target) {
  // ES fragment shaders have no default float precision, so it is declared here for all sources.
  // The version has to be the first line, so nothing may go before this prefix. Line numbers in
  // driver logs count these lines too.
  if (target == GlTarget::Es) {
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  }
  return "#version 330 core\n";
}

namespace {

GlShader compileStage(GLenum stage, GlTarget target, std::string_view name,
                      std::string_view source) {
  const std::string full = shaderPrefix(target) + std::string(source);
  GlShader shader(glCreateShader(stage));
  const char* text = full.c_str();
  glShaderSource(shader.id(), 1, &text, nullptr);
  glCompileShader(shader.id());
  GLint ok = 0;
  glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader.id(), GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the text terminated, and gives an empty message when the driver
    // reports a length of 0.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader.id(), length, nullptr, log.data());
    throw ShaderError(std::string("shader '") + std::string(name) + "' (" +
                      (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ", " +
                      glTargetName(target) + ") does not compile: " + log.data());
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(GlTarget target, std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource)
    : name_(name) {
  GlShader vertex = compileStage(GL_VERTEX_SHADER, target, name, vertexSource);
  GlShader fragment = compileStage(GL_FRAGMENT_SHADER, target, name, fragmentSource);
  program_ = GlProgram(glCreateProgram());
  glAttachShader(program_.id(), vertex.id());
  glAttachShader(program_.id(), fragment.id());
  glLinkProgram(program_.id());
  // A linked program keeps its own code, and a shader object still attached to it would not be
  // freed when deleted.
  glDetachShader(program_.id(), vertex.id());
  glDetachShader(program_.id(), fragment.id());
  GLint ok = 0;
  glGetProgramiv(program_.id(), GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_.id(), GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetProgramInfoLog(program_.id(), length, nullptr, log.data());
    throw ShaderError("shader '" + name_ + "' (" + glTargetName(target) +
                      ") does not link: " + log.data());
  }
}

// Asks the driver once per name and remembers the answer, including -1, which glUniform calls
// silently ignore. The cached values stay valid because the program is linked only in the
// constructor.
GLint ShaderProgram::uniform(const char* name) const {
  auto it = uniforms_.find(std::string_view(name));
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_.id(), name);
  uniforms_.emplace(name, location);
  return location;
}

void ShaderProgram::set(const char* name, int value) const {
  glUniform1i(uniform(name), value);
}
void ShaderProgram::set(const char* name, float value) const {
  glUniform1f(uniform(name), value);
}
void ShaderProgram::set(const char* name, const glm::vec2& value) const {
  glUniform2fv(uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const glm::vec3& value) const {
  glUniform3fv(uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const glm::vec4& value) const {
  glUniform4fv(uniform(name), 1, glm::value_ptr(value));
}
// GL_FALSE means no transpose: glm stores matrices by column, as GLSL does.
void ShaderProgram::set(const char* name, const glm::mat3& value) const {
  glUniformMatrix3fv(uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const glm::mat4& value) const {
  glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}
// The name is that of the array itself, and values must point to at least count vectors.
void ShaderProgram::set(const char* name, const glm::vec4* values, int count) const {
  glUniform4fv(uniform(name), count, glm::value_ptr(values[0]));
}

}  // namespace platform
