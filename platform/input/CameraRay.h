#pragma once
// The ray from the main camera through a point of the screen, for pointer events on the
// scene's colliders. It matches the renderer's projection: vertical field of view, the
// camera looking along its object's +Z.
#include <glm/glm.hpp>
#include <optional>

namespace engine {

class Camera;

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
};

/// Through screenPoint (pixels, origin top left) of a screen of screenSize pixels; none
/// without a camera or a screen.
[[nodiscard]] std::optional<Ray> cameraRay(const Camera* camera, glm::vec2 screenPoint,
                                           glm::vec2 screenSize);

/// The inverse: where a world point shows on a screen of screenSize pixels (origin top left)
/// through the camera; none without a camera or a screen, or for a point behind the camera.
/// A point outside the picture gives a point off the screen.
[[nodiscard]] std::optional<glm::vec2> screenPointOf(const Camera* camera, glm::vec3 world,
                                                     glm::vec2 screenSize);

}  // namespace engine
