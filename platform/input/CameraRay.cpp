/*
 * Converts between screen points and world space for a perspective camera looking along its +Z.
 * Both directions use the same tangent of half the vertical field of view and the same
 * width-to-height ratio, so a change to the projection in one must be made in the other.
 */
#include "platform/input/CameraRay.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/GameMath.h"

namespace engine {

std::optional<Ray> cameraRay(const Camera* camera, glm::vec2 screenPoint, glm::vec2 screenSize) {
  if (!camera || screenSize.x <= 0 || screenSize.y <= 0) return std::nullopt;
  const GameObject& object = camera->gameObject();
  const glm::quat turn = object.rotation();
  const float tanHalf = math::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float widthPerHeight = screenSize.x / screenSize.y;
  // Pixels become -1..1 with y turned upward: on a 750 by 1624 screen (0, 0) gives (-1, 1) and
  // (375, 812) gives (0, 0).
  const glm::vec2 ndc(screenPoint.x / screenSize.x * 2.0f - 1.0f,
                      1.0f - screenPoint.y / screenSize.y * 2.0f);
  glm::vec3 dir = turn * glm::vec3(ndc.x * tanHalf * widthPerHeight, ndc.y * tanHalf, 1.0f);
  return Ray{object.position(), glm::normalize(dir)};
}

std::optional<glm::vec2> screenPointOf(const Camera* camera, glm::vec3 world,
                                       glm::vec2 screenSize) {
  if (!camera || screenSize.x <= 0 || screenSize.y <= 0) return std::nullopt;
  const GameObject& object = camera->gameObject();
  const glm::vec3 local = glm::inverse(object.rotation()) * (world - object.position());
  // At zero depth the division below has no result, and behind the camera it would give a mirrored
  // point.
  if (local.z <= 1e-4f) return std::nullopt;
  const float tanHalf = math::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float widthPerHeight = screenSize.x / screenSize.y;
  const glm::vec2 ndc(local.x / (local.z * tanHalf * widthPerHeight),
                      local.y / (local.z * tanHalf));
  return glm::vec2((ndc.x + 1.0f) * 0.5f * screenSize.x, (1.0f - ndc.y) * 0.5f * screenSize.y);
}

}  // namespace engine
