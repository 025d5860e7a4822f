#pragma once
// The body of every moving character: stats, carried goods, animation by state name,
// movement through the avoidance agent, and the hero's extras (joystick, mount, armour,
// speed boost, death drops, return to the start point). It decides nothing itself: the
// hero controller and the AIs drive it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "input/跟随对象.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/reflect/Reflect.h"

class 士兵 : public engine::Component, public 跟随对象 {
  ENGINE_COMPONENT(士兵)
 public:
  int 金币 = 0;  ///< gold carried; only the hero carries goods in play
  int 食物 = 0;
  engine::Ref<engine::Animator> curAnimator;  ///< the unit's own model (a rider: the rider)
  士兵类型 _士兵类型 = 士兵类型::NullType;
  float 生命值 = 100;  ///< the value on creation is also the maximum
  float 最大生命值 = 100;
  float horseHealth = 100;  ///< refilled on every mounting
  float horseMaxHealth = 100;
  float 攻击力 = 1;    ///< damage of one hit
  float 移动速度 = 1;  ///< kept with the stats; the agent and the joystick set real speeds
  float 攻击距离 = 1;  ///< world units
  float 攻击间隔 = 1;  ///< seconds between swings
  bool 是否溅射伤害 = false;
  float 溅射半径 = 1;
  float 溅射伤害百分比 = 1;
  float 警戒距离 = 1;
  float 超出初始点返回距离 = 1;                   ///< leash of an enemy, from its start point
  engine::Ref<engine::GameObject> horseBloodBar;  ///< shown only while riding
  engine::Ref<engine::GameObject> heroBloodBar;   ///< hidden while riding
  float 攻击间隔计时 = 0;  ///< seconds since the last swing; driven by the controller
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::NavController> avoidController;
  glm::vec3 目标位置{0.0f};  ///< the last walking target this body gave the agent
  std::vector<engine::Ref<engine::GameObject>> 装备列表;
  std::vector<engine::Ref<engine::GameObject>> 武器列表;
  std::vector<engine::Ref<engine::GameObject>> 马列表;  ///< 0: normal mount, 1: boosted mount
  int 死亡掉落金币 = 0;  ///< gold pickups dropped at death, each worth 1
  int 死亡掉落食物 = 0;
  glm::vec3 初始位置{0.0f};
  bool ridingState = false;
  bool upSpeedState = false;
  bool armsState = false;
  engine::Ref<engine::GameObject> 原始状态;  ///< shown while not armed
  engine::Ref<engine::GameObject> 武装状态;  ///< shown while armed

  void onCreate() override;
  void onStart() override;

  /// Plays a state on the rider, or on the horse while riding ("武装待机" becomes "待机").
  /// A state already playing goes on unless 重新开始 is set (every swing sets it).
  void 播放动画(const std::string& name, float time, bool 重新开始 = false);
  void 移动();
  void 待机();
  void 到达位置();
  /// Tells the controllers up the chain that the carried goods changed ("刷新模型").
  void 刷新数据();
  /// Sends a new soldier of that production (a 造兵控制) to its muster point.
  void 去备战点(engine::Component* 当前造兵控制);
  /// Lowers the producing barracks' count and drops the unit's loot; destroys nothing.
  /// Ends the unit's current life: a swing begun before it no longer lands.
  void 死亡();
  void 回初始位置();
  void 回城();
  void 摇杆移动();
  void 摇杆抬起();
  void 刷新装备(int 建筑等级, int 武器库等级, int 马厩等级);
  void 上下马(bool 是否上马);
  void 武装触发(bool 是否武装);
  void 提速();

  [[nodiscard]] bool 骑乘中() const override { return ridingState; }
  /// Counts the unit's deaths, so a hit can tell the life it was swung at from a later one.
  [[nodiscard]] unsigned 生命序号() const { return 生命序号_; }
  [[nodiscard]] engine::Animator* 坐骑动画() const { return mountAnimator.get(); }
  [[nodiscard]] engine::Component* 造兵控制() const { return _造兵控制.get(); }
  /// The unit on an object, or null.
  [[nodiscard]] static 士兵* of(const engine::GameObject* o) {
    return o ? o->getComponent<士兵>() : nullptr;
  }
  /// Whether the object exists and carries a unit with health above 0.
  [[nodiscard]] static bool 存活(const engine::GameObject* o) {
    士兵* s = of(o);
    return s && s->生命值 > 0;
  }

 private:
  void 隐藏马();
  void 死亡掉落();
  void 掉落一个(const std::string& name, int num);
  [[nodiscard]] glm::vec3 随机位置() const;

  engine::Ref<engine::Animator> mountAnimator;  ///< the horse in use while riding
  engine::Ref<engine::Component> _造兵控制;     ///< the production that made this unit
  unsigned 生命序号_ = 0;
};
