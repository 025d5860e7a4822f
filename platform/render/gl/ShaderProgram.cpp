/*
 * Compiles a vertex and a fragment shader and links them, with every status query held back until
 * finish(). start() only issues GL commands and returns a pending object; finish() reads the link
 * status, then either drops the program with a logged reason or keeps it and lets the shader
 * objects go. The set() overloads write to whichever program is in use, so use() has to come
 * first.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/log/Log.h"

namespace engine::gl {
namespace {

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The length is 0 when there is no log; the single zeroed char then still makes an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  return text.data();
}

std::string programLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, text.data());
  return text.data();
}

GlShader compile(GLenum kind, const char* source) {
  GlShader shader(glCreateShader(kind));
  glShaderSource(shader.name(), 1, &source, nullptr);
  // The compile status is not read here: a stage that failed also fails the link, and failure()
  // looks for it then.
  glCompileShader(shader.name());
  return shader;
}

// Why a program did not link: the stage that did not compile, or else the linker's own log.
std::string failure(const GlShader& vs, const GlShader& fs, GLuint program) {
  // The vertex stage is asked first, so when both are broken only its log is reported.
  for (const GlShader* shader : {&vs, &fs}) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader->name(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
      return std::string(shader == &vs ? "the vertex" : "the fragment") +
             " shader does not compile: " + shaderLog(shader->name());
    }
  }
  return "it does not link: " + programLog(program);
}

}  // namespace

ShaderProgram ShaderProgram::start(std::string name, const char* vertexSource,
                                   const char* fragmentSource) {
  ShaderProgram result;
  result.name_ = std::move(name);
  result.vertex_ = compile(GL_VERTEX_SHADER, vertexSource);
  result.fragment_ = compile(GL_FRAGMENT_SHADER, fragmentSource);
  result.program_ = GlProgram(glCreateProgram());
  glAttachShader(result.program_.name(), result.vertex_.name());
  glAttachShader(result.program_.name(), result.fragment_.name());
  glLinkProgram(result.program_.name());
  result.pending_ = true;
  return result;
}

bool ShaderProgram::finish() {
  if (!pending_) return valid();
  pending_ = false;
  // Every status query waits for the GPU (in a browser, a round trip to another process),
  // so the link status is asked once and the compile logs only when it failed.
  GLint ok = GL_FALSE;
  glGetProgramiv(program_.name(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::error("shader " + name_ + ": " + failure(vertex_, fragment_, program_.name()));
    program_ = {};
  } else {
    // GL keeps a deleted shader alive while it is attached, so both are detached before their
    // handles are dropped.
    glDetachShader(program_.name(), vertex_.name());
    glDetachShader(program_.name(), fragment_.name());
  }
  vertex_ = {};
  fragment_ = {};
  return valid();
}

// Gives -1 for a name that is not an active uniform; GL silently ignores a set() to that location.
GLint ShaderProgram::uniform(const char* name) const {
  return glGetUniformLocation(program_.name(), name);
}

void ShaderProgram::set(GLint at, const glm::mat4& m) {
  // No transposing: glm stores matrices column by column, as GL reads them.
  glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(GLint at, const glm::mat3& m) {
  glUniformMatrix3fv(at, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(GLint at, const glm::vec4& v) {
  glUniform4fv(at, 1, glm::value_ptr(v));
}
void ShaderProgram::set(GLint at, const glm::vec3& v) {
  glUniform3fv(at, 1, glm::value_ptr(v));
}
void ShaderProgram::set(GLint at, const glm::vec2& v) {
  glUniform2fv(at, 1, glm::value_ptr(v));
}
void ShaderProgram::set(GLint at, float v) {
  glUniform1f(at, v);
}
void ShaderProgram::set(GLint at, int v) {
  glUniform1i(at, v);
}

}  // namespace engine::gl
