/*
 * Ties the lifetime of OpenGL names to C++ objects. The make functions generate a name and hand it
 * to a GlObject whose template argument is the matching delete call; the name then moves between
 * owners until reset or a destructor deletes it. Name 0 means nothing is owned. Deleting calls GL,
 * so owners must go while their context is still current.
 */
#pragma once
// Move-only ownership of a GL object name: the name is deleted exactly once, when its owner
// goes, and never copied into a second owner.
#include <utility>

#include "platform/render/gl/GlApi.h"

namespace engine::gl {

template <void (*DELETE_NAME)(GLuint)>
class GlObject {
 public:
  GlObject() = default;
  explicit GlObject(GLuint name) : name_(name) {}
  ~GlObject() { reset(); }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;
  // The source is left with 0, so its destructor deletes nothing.
  GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    // Without this check a self-move would delete the name and then store 0.
    if (this != &other) {
      reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }

  [[nodiscard]] GLuint name() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void reset() {
    if (name_ != 0) DELETE_NAME(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

namespace detail {
// glDeleteBuffers takes a count and an array; this gives it the one-name form the template
// argument needs.
inline void deleteBuffer(GLuint n) {
  glDeleteBuffers(1, &n);
}
inline void deleteVertexArray(GLuint n) {
  glDeleteVertexArrays(1, &n);
}
inline void deleteTexture(GLuint n) {
  glDeleteTextures(1, &n);
}
inline void deleteProgram(GLuint n) {
  glDeleteProgram(n);
}
inline void deleteShader(GLuint n) {
  glDeleteShader(n);
}
}  // namespace detail

using GlBuffer = GlObject<&detail::deleteBuffer>;
using GlVertexArray = GlObject<&detail::deleteVertexArray>;
using GlTexture = GlObject<&detail::deleteTexture>;
using GlProgram = GlObject<&detail::deleteProgram>;
using GlShader = GlObject<&detail::deleteShader>;

inline GlBuffer makeBuffer() {
  GLuint n = 0;
  glGenBuffers(1, &n);
  return GlBuffer(n);
}
inline GlVertexArray makeVertexArray() {
  GLuint n = 0;
  glGenVertexArrays(1, &n);
  return GlVertexArray(n);
}
inline GlTexture makeTexture() {
  GLuint n = 0;
  glGenTextures(1, &n);
  return GlTexture(n);
}

}  // namespace engine::gl
