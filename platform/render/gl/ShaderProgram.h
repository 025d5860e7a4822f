#pragma once
// A linked GLSL ES 3.00 program. A shader the driver refuses leaves the program invalid with
// the driver's log in the engine's log; the renderer then skips what it would have drawn.
#include <glm/glm.hpp>
#include <string>

#include "platform/render/gl/GlObject.h"

namespace engine::gl {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  static ShaderProgram build(const std::string& name, const char* vertexSource,
                             const char* fragmentSource);

  [[nodiscard]] bool valid() const { return static_cast<bool>(program_); }
  void use() const { glUseProgram(program_.name()); }
  [[nodiscard]] GLint uniform(const char* name) const;

  static void set(GLint at, const glm::mat4& m);
  static void set(GLint at, const glm::mat3& m);
  static void set(GLint at, const glm::vec4& v);
  static void set(GLint at, const glm::vec3& v);
  static void set(GLint at, const glm::vec2& v);
  static void set(GLint at, float v);
  static void set(GLint at, int v);

 private:
  GlProgram program_;
};

}  // namespace engine::gl
