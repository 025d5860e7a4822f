#include "platform/input/CameraRay.h"

#include <cmath>

#include "platform/render/Camera.h"

namespace engine {

std::optional<Ray> cameraRay(const Camera* camera, glm::vec2 screenPoint, glm::vec2 screenSize) {
  if (!camera || screenSize.x <= 0 || screenSize.y <= 0) return std::nullopt;
  const GameObject& object = camera->gameObject();
  const glm::quat turn = object.rotation();
  const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float aspect = screenSize.x / screenSize.y;
  const glm::vec2 ndc(screenPoint.x / screenSize.x * 2.0f - 1.0f,
                      1.0f - screenPoint.y / screenSize.y * 2.0f);
  glm::vec3 dir = turn * glm::vec3(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f);
  return Ray{object.position(), glm::normalize(dir)};
}

}  // namespace engine
