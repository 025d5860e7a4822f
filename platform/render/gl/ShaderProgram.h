#pragma once
// A linked GLSL ES 3.00 program. A shader the driver refuses leaves the program invalid with
// the driver's log in the engine's log; the renderer then skips what it would have drawn.
// Building comes in two steps, so that the GPU compiles while the CPU does other work: any
// question about the program waits until the GPU has caught up.
#include <glm/glm.hpp>
#include <string>

#include "platform/render/gl/GlObject.h"

namespace engine::gl {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  /// Hands both stages to the GPU to compile and link, without waiting for it.
  static ShaderProgram start(std::string name, const char* vertexSource,
                             const char* fragmentSource);
  /// Waits for the link; false (the reason logged) when it failed. Once only: later calls
  /// answer valid().
  bool finish();

  /// Linked and checked by finish().
  [[nodiscard]] bool valid() const { return static_cast<bool>(program_) && !pending_; }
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
  std::string name_;
  GlShader vertex_, fragment_;  ///< kept until finish(), for the log if the link fails
  GlProgram program_;
  bool pending_ = false;
};

}  // namespace engine::gl
