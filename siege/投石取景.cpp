#include "siege/投石取景.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameMath.h"

namespace 投石取景 {

机位 取景(glm::vec3 from, glm::vec3 stone, glm::vec3 target, float ring, float fieldOfView) {
  const glm::vec3 worldUp(0, 1, 0);
  glm::vec3 ahead = target - from;
  ahead.y = 0;
  // A target right under the catapult has no line to look down: look along +z.
  ahead = glm::dot(ahead, ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
  const float pitch = glm::radians(俯角);
  const glm::vec3 forward = engine::math::cos(pitch) * ahead - engine::math::sin(pitch) * worldUp;
  const glm::vec3 right = glm::normalize(glm::cross(worldUp, forward));
  const glm::vec3 up = glm::cross(forward, right);

  const float tanV = engine::math::tan(glm::radians(fieldOfView) * 0.5f) * 留边;
  const float tanH = tanV * 最窄宽高比;
  const glm::vec3 middle = (stone + target) * 0.5f;
  const glm::vec3 points[] = {stone,
                              target,
                              target + right * ring,
                              target - right * ring,
                              target + ahead * ring,
                              target - ahead * ring};
  // A point at (x, y, z) from the middle in the camera's axes shows inside the allowed part
  // of the picture once the camera stands back d with |x| <= tanH (d + z), |y| <= tanV (d + z).
  float distance = 最近距离;
  for (const glm::vec3& p : points) {
    const glm::vec3 q = p - middle;
    const float need =
        std::max(std::abs(glm::dot(q, right)) / tanH, std::abs(glm::dot(q, up)) / tanV) -
        glm::dot(q, forward);
    distance = std::max(distance, need);
  }
  return {middle - forward * distance, glm::quatLookAtLH(forward, worldUp)};
}

}  // namespace 投石取景
