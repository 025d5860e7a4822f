#pragma once
// Steps that the gatherers and the caravans share: where a new worker appears, and walking
// to a point until it is close enough to stop.
#include <glm/glm.hpp>

class 士兵;

namespace 工人行走 {

/// How near a worker must come to a point to count as there, world units.
constexpr float 到达距离 = 1.2f;

/// A point in the square ring about the centre: min to max units off on x and on z, each
/// side drawn at random, height unchanged. Draws, in this order, the x side, the x offset,
/// the z side and the z offset from the game's random source.
[[nodiscard]] glm::vec3 随机位置(const glm::vec3& 中心, float min, float max);
/// Where a new worker appears about its building's spawn point: 0.5 to 1.2 units off.
[[nodiscard]] inline glm::vec3 出生位置(const glm::vec3& 中心) {
  return 随机位置(中心, 0.5f, 1.2f);
}

/// The body stands: its agent's target is where it is.
void 站住(士兵& body);

/// Heads the body for the point (run animation); once within 到达距离 of it on the ground
/// it stands, plays idle and the answer is true.
bool 走向(士兵& body, const glm::vec3& 目标);

}  // namespace 工人行走
