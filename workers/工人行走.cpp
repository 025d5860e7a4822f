#include "workers/工人行走.h"

#include "platform/scene/Random.h"
#include "units/士兵.h"

namespace 工人行走 {

glm::vec3 随机位置(const glm::vec3& 中心, float min, float max) {
  int xNegative = engine::Random::range(0, 2);
  float x = engine::Random::range(min, max);
  int zNegative = engine::Random::range(0, 2);
  float z = engine::Random::range(min, max);
  return 中心 + glm::vec3(xNegative == 1 ? -x : x, 0, zNegative == 1 ? -z : z);
}

void 站住(士兵& body) {
  if (auto* a = body.agent.get()) {
    a->setTarget(body.position());
    a->recalculate();
  }
}

bool 走向(士兵& body, const glm::vec3& 目标) {
  if (auto* a = body.agent.get()) {
    a->setTarget(目标);
    a->recalculate();
  }
  body.移动();
  // On the ground plane: a point set a little above the ground (a marker on a cart, a
  // gathering point on a rock) must still be reachable by a unit that walks on it.
  glm::vec2 d(目标.x - body.position().x, 目标.z - body.position().z);
  if (glm::dot(d, d) > 到达距离 * 到达距离) return false;
  站住(body);
  body.到达位置();
  return true;
}

}  // namespace 工人行走
