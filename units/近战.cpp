/*
 * Carries a melee blow from chase to hit in separate calls that share one 挥击目标. 攻击 starts the
 * swing and records the target with its 生命序号; 命中 later asks that record whether the same life is
 * still within reach, and only then sends the damage. State changes are left to the caller, which
 * acts on the returned result.
 */
#include "units/近战.h"

#include <algorithm>

#include "core/GameGlobal.h"
#include "platform/scene/Time.h"
#include "units/士兵.h"

using engine::GameObject;

namespace 近战 {

void 挥击目标::瞄准(GameObject* target) {
  target_ = target;
  士兵* body = 士兵::of(target);
  life_ = body ? body->生命序号() : 0;
}

GameObject* 挥击目标::可命中(const GameObject& attacker, float 攻击距离) const {
  GameObject* target = target_.get();
  士兵* body = 士兵::of(target);
  if (!body || body->生命序号() != life_) return nullptr;
  float reach = 攻击距离 + 命中余量;
  if (战斗::距离平方(attacker.position(), target->position()) > reach * reach) return nullptr;
  return target;
}

bool 追上(士兵& body, const glm::vec3& me, const GameObject& target) {
  glm::vec3 at = target.position();
  战斗::走向(body, at);
  body.移动();
  return glm::distance(me, at) <= body.攻击距离;
}

攻击结果 攻击(士兵& body, GameObject& self, const glm::vec3& me, engine::Ref<GameObject>& target,
              挥击目标& swing, const 挥击设置& how) {
  GameObject* enemy = target.get();
  if (!enemy) return 攻击结果::无目标;
  glm::vec3 at = enemy->position();
  // Strictly greater here, at most in 追上: a target exactly at range is attacked, not chased again.
  if (glm::distance(me, at) > body.攻击距离) return 攻击结果::追击;
  战斗::面向(self, at);
  if (body.攻击间隔计时 >= body.攻击间隔) {
    if (how.告知投石车) 战斗::记录投石车目标(target);
    GameGlobal::播放音效(how.音效);
    body.播放动画("攻击", 0, true);
    body.攻击间隔计时 = 0;
    swing.瞄准(enemy);
  }
  if (!士兵::存活(enemy)) {
    target.reset();
    return 攻击结果::追击;
  }
  return 攻击结果::留下;
}

void 命中(const 士兵& body, const GameObject& self, const 挥击目标& swing) {
  if (GameObject* target = swing.可命中(self, body.攻击距离)) {
    target->sendMessageUpwards("受伤", body.攻击力);
  }
}

void 倒下(士兵& body) {
  body.播放动画("死亡", 0);
  if (auto* a = body.agent.get(); a && a->enabled()) a->setEnabled(false);
  if (auto* c = body.avoidController.get(); c && c->enabled()) c->setEnabled(false);
}

void 离开列表(std::vector<engine::Ref<GameObject>>& list, const GameObject& self) {
  std::erase_if(list, [&self](const engine::Ref<GameObject>& e) { return e.get() == &self; });
}

}  // namespace 近战
