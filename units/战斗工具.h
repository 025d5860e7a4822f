#pragma once
// Small steps that the hero and both AIs share word for word.
#include <glm/glm.hpp>

#include "platform/reflect/FieldCodec.h"
#include "platform/scene/GameObject.h"

class 士兵;

namespace 战斗 {

[[nodiscard]] inline float 距离(const engine::GameObject& a, const engine::GameObject& b) {
  return glm::distance(a.position(), b.position());
}

[[nodiscard]] inline float 距离平方(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = a - b;
  return glm::dot(d, d);
}

/// Turns the object about the vertical axis only, toward the target's x and z.
void 面向(engine::GameObject& self, const glm::vec3& target);

/// Gives the unit's agent a walking target and has it take the target up.
void 走向(士兵& body, const glm::vec3& target);

/// A copy of the effect under the node at its local origin; nothing when either is unset.
void 创建攻击特效(const engine::Ref<engine::GameObject>& node, const engine::AssetPath& effect);
/// Makes the copies of the effect that the unit's swings will show, every 攻击间隔 seconds,
/// ahead of its first swing; nothing when either is unset.
void 备好攻击特效(const engine::Ref<engine::GameObject>& node, const engine::AssetPath& effect,
                  float 攻击间隔);

/// Takes a hit off a living unit; true when this hit killed it (health then stays at 0 and
/// the unit has spent its drops and its barracks count).
bool 承受伤害(士兵* body, float 伤害);

/// A swing tells the catapult tower that a fight is on and, when it has no living
/// target, what to shoot at.
void 记录投石车目标(const engine::Ref<engine::GameObject>& enemy);

}  // namespace 战斗
