/*
 * Carries out single fighting steps on a unit: turning, walking, showing flashes from the pool and
 * taking damage.
 */
#include "units/战斗工具.h"

#include "core/GameGlobal.h"
#include "units/士兵.h"
#include "units/攻击特效池.h"

namespace 战斗 {

void 面向(engine::GameObject& self, const glm::vec3& target) {
  glm::vec3 at = self.position();
  // Aiming at the unit's own height keeps it from tilting toward a higher or lower target.
  self.lookAt(glm::vec3(target.x, at.y, target.z));
}

void 走向(士兵& body, const glm::vec3& target) {
  if (auto* a = body.agent.get()) {
    a->setTarget(target);
    a->recalculate();
  }
}

void 创建攻击特效(const engine::Ref<engine::GameObject>& node, const engine::AssetPath& effect) {
  engine::GameObject* parent = node.get();
  if (!parent || effect.empty()) return;
  攻击特效池::显示(*parent, effect.path);
}

void 备好攻击特效(const engine::Ref<engine::GameObject>& node, const engine::AssetPath& effect,
                  float 攻击间隔) {
  engine::GameObject* parent = node.get();
  if (!parent || effect.empty()) return;
  攻击特效池::备好(*parent, effect.path, 攻击间隔);
}

void 记录投石车目标(const engine::Ref<engine::GameObject>& enemy) {
  GameGlobal::投石车攻击 = true;
  // A living target is kept; a missing or dead one gives way to this enemy.
  if (!士兵::存活(GameGlobal::投石车目标位置.get())) GameGlobal::投石车目标位置 = enemy;
}

bool 承受伤害(士兵* body, float 伤害) {
  // A unit already at 0 returns false, so a second hit cannot spend its drops again.
  if (!body || body->生命值 <= 0) return false;
  body->生命值 -= 伤害;
  if (body->生命值 > 0) return false;
  // With health 5, a hit of 8 leaves -3, which becomes 0 before 死亡 runs.
  body->生命值 = 0;
  body->死亡();
  return true;
}

}  // namespace 战斗
