#pragma once
// The player's character: shows the carried gold and food as two stacks on his back,
// fights the nearest enemy whenever the joystick is let go, takes damage, comes back to
// his start point when he dies, and keeps the tutorial hint and arrow up to date.
#include <vector>

#include "platform/input/Joystick.h"
#include "platform/reflect/Reflect.h"
#include "units/近战.h"

class 士兵;

class Hero : public engine::Component {
  ENGINE_COMPONENT(Hero)
 public:
  /// The registered hero.
  static inline engine::Ref<Hero> Ptr;

  engine::Ref<engine::GameObject> 金币背包;      ///< parent of the gold stack items
  engine::Ref<engine::GameObject> 食物背包;      ///< parent of the food stack; sits on the gold
  engine::AssetPath 金币背包模板;                ///< one gold stack item
  engine::AssetPath 食物背包模板;                ///< one food stack item
  float 间隔高度 = 0.12f;                        ///< vertical step between stacked items
  engine::Ref<engine::GameObject> 跑步音效节点;  ///< shown while running; may be empty
  engine::Ref<士兵> _士兵;
  engine::Ref<engine::GameObject> 最高位置;      ///< the top shown item; pickups fly to it
  engine::Ref<engine::GameObject> 攻击特效节点;  ///< may be empty
  engine::AssetPath 攻击特效;                    ///< may be empty
  engine::Ref<engine::GameObject> 新手引导箭头;  ///< may be empty
  engine::Ref<engine::Joystick> joystick;        ///< switched off for 1 s after a death

  void onStart() override;
  void onUpdate() override;

  /// Cuts the load to the caps and redraws both stacks; allocates nothing.
  void 刷新模型();

  [[nodiscard]] bool 可以攻击() const { return 可以攻击_; }
  [[nodiscard]] engine::GameObject* 当前敌人() const { return 当前敌人_.get(); }
  [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& 溅射敌人() const {
    return 溅射敌人_;
  }
  [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& 金币模型列表() const {
    return 金币模型列表_;
  }
  [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& 食物模型列表() const {
    return 食物模型列表_;
  }

 private:
  void 创建背包模型(const engine::AssetPath& item, const engine::Ref<engine::GameObject>& pack,
                    int count, std::vector<engine::Ref<engine::GameObject>>& out);
  void 攻击检测();
  void 最近敌人();
  void 开始攻击动画();
  void 攻击触发();
  void 创建攻击特效();
  void 受伤(float 伤害);
  void 阵亡(士兵& s);
  void 恢复();
  void 新手引导();
  void 跑步();
  void 停止跑步();
  void 开始攻击() { 可以攻击_ = true; }
  void 停止攻击() { 可以攻击_ = false; }

  bool 可以攻击_ = false;
  std::vector<engine::Ref<engine::GameObject>> 金币模型列表_;
  std::vector<engine::Ref<engine::GameObject>> 食物模型列表_;
  engine::Ref<engine::GameObject> 当前敌人_;
  std::vector<engine::Ref<engine::GameObject>> 溅射敌人_;
  近战::挥击目标 挥击_;
};
