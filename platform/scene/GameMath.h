#pragma once
// The few transcendental functions the game calls, in one implementation of our own that
// the native and the web build both compile. The two C libraries round the last bit of
// sin, cos, atan2, pow and exp differently, and a replay of a session must end with the
// same positions in both builds. Each works in double with plain IEEE operations (no fused
// multiply-add: the builds compile with -ffp-contract=off) and rounds once to float at the
// end, within a few units in the last place of double, so the float result is nearly always
// the correctly rounded one.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {

[[nodiscard]] double sin(double x);
[[nodiscard]] double cos(double x);
[[nodiscard]] double tan(double x);
[[nodiscard]] double atan2(double y, double x);
[[nodiscard]] double acos(double x);
[[nodiscard]] double exp(double x);
[[nodiscard]] double log(double x);
/// x to the power y; for x < 0 only whole y (else NaN), as the C library.
[[nodiscard]] double pow(double x, double y);

[[nodiscard]] inline float sin(float x) {
  return static_cast<float>(sin(double{x}));
}
[[nodiscard]] inline float cos(float x) {
  return static_cast<float>(cos(double{x}));
}
[[nodiscard]] inline float tan(float x) {
  return static_cast<float>(tan(double{x}));
}
[[nodiscard]] inline float atan2(float y, float x) {
  return static_cast<float>(atan2(double{y}, double{x}));
}
[[nodiscard]] inline float pow(float x, float y) {
  return static_cast<float>(pow(double{x}, double{y}));
}

// glm's rotations, which call the C library inside.
/// A turn of `radians` about a unit axis (glm::angleAxis).
[[nodiscard]] glm::quat angleAxis(float radians, const glm::vec3& axis);
/// The rotation of Euler angles in radians, x then y then z as glm::quat(vec3) composes them.
[[nodiscard]] glm::quat fromEuler(const glm::vec3& radians);
/// The shortest-path spherical blend (glm::slerp of two quaternions).
[[nodiscard]] glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);

}  // namespace engine::math
