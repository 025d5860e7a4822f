#pragma once
// The fighting that the hero and both AIs do alike: finding the nearest living unit of a
// list, the chase and attack steps, the fall of a unit, and the rule that a hit lands only
// on the life it was swung at and only within reach.
#include <glm/glm.hpp>
#include <vector>

#include "platform/reflect/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "units/单位快照.h"
#include "units/战斗工具.h"

class 士兵;

namespace 近战 {

/// How far past its attack range a target may have moved between the swing and the hit
/// and still be struck, world units. Enough for the shuffle of two units in a melee, far
/// short of a hero who walked off or was sent home.
constexpr float 命中余量 = 0.5f;

/// The nearest living entry of a unit list (the first of equally near ones), or null.
/// `each` sees every living entry with its squared distance, in list order.
template <class Each>
engine::GameObject* 最近存活(const std::vector<列表单位>& list, const glm::vec3& from,
                             float& bestDistance2, Each&& each) {
  engine::GameObject* best = nullptr;
  for (const 列表单位& e : list) {
    if (!e.存活()) continue;
    float d = 战斗::距离平方(from, e.position);
    each(e, d);
    if (!best || d < bestDistance2) {
      best = e.object;
      bestDistance2 = d;
    }
  }
  return best;
}

inline engine::GameObject* 最近存活(const std::vector<列表单位>& list, const glm::vec3& from,
                                    float& bestDistance2) {
  return 最近存活(list, from, bestDistance2, [](const 列表单位&, float) {});
}

/// The target of the swing under way, as it was when the swing began.
class 挥击目标 {
 public:
  void 瞄准(engine::GameObject* target);
  void 放下() { target_.reset(); }
  /// The target if the hit may still land: the same life it had at the swing and within
  /// the attacker's reach plus the margin. Null otherwise, and the hit is dropped.
  [[nodiscard]] engine::GameObject* 可命中(const engine::GameObject& attacker,
                                           float 攻击距离) const;

 private:
  engine::Ref<engine::GameObject> target_;
  unsigned life_ = 0;
};

/// The walk of a chase: the agent is sent at the target and the body runs. True when the
/// target is within the attack range; the caller then stops and attacks.
bool 追上(士兵& body, const glm::vec3& me, const engine::GameObject& target);

/// Swings at the target when the attack timer has run out: the attack sound, the restarted
/// attack clip, the timer back to 0. The hit follows with the clip's hit event.
struct 挥击设置 {
  const engine::AssetPath& 音效;
  bool 告知投石车 = false;  ///< friendly swings tell the catapult tower what to shoot at
};

enum class 攻击结果 {
  留下,    ///< still fighting the same target
  无目标,  ///< nothing to fight
  追击,    ///< the target is out of reach or has fallen (then it is let go)
};

/// The attack step of a mind in its attack state. A fallen target is let go (`target`
/// cleared) after a last swing at it, which deals nothing.
攻击结果 攻击(士兵& body, engine::GameObject& self, const glm::vec3& me,
              engine::Ref<engine::GameObject>& target, 挥击目标& swing, const 挥击设置& how);

/// Sends the hit of the swing under way to its target, if it may still land there.
void 命中(const 士兵& body, const engine::GameObject& self, const 挥击目标& swing);

/// A dead unit lies down and stops: the death clip, its agent and avoidance body off.
void 倒下(士兵& body);

/// Takes the object off one of GameGlobal's unit lists.
void 离开列表(std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject& self);

}  // namespace 近战
