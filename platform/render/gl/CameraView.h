#pragma once
// How the scene's camera sees the world. The world is left-handed (x right, y up, z ahead,
// as GameObject::lookAt turns objects), so the view keeps the camera's +Z as "into the
// screen" and the projection is the left-handed one with GL's -1..1 depth range.
#include <glm/glm.hpp>
#include <optional>

#include "platform/render/Camera.h"

namespace engine::gl {

struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  /// The height of what it draws into, in pixels (a phone held upright at twice the
  /// density unless told), for the detail things need at the size they show.
  float pixelsHigh = 1688.0f;

  /// The view through a camera for a screen of that width over height.
  [[nodiscard]] static CameraView of(const Camera& camera, float widthPerHeight);
};

}  // namespace engine::gl
