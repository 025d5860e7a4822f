#pragma once
// A friendly soldier's mind: walks to its muster point, waits for the battle button, then
// hunts the nearest living enemy anywhere, strikes at its own cadence and dies.
#include <cstdint>

#include "platform/reflect/EnumNames.h"
#include "platform/reflect/Reflect.h"
#include "units/近战.h"

class 士兵;

class 友方人工智能 : public engine::Component {
  ENGINE_COMPONENT(友方人工智能)
 public:
  enum class 人工智能状态机 : int32_t {
    原地等待 = 0,
    备战点等待 = 1,
    搜索敌人 = 2,
    追击 = 3,
    攻击 = 4,
    死亡 = 5,
  };

  engine::AssetPath 攻击音效;                    ///< played on every swing; may be empty
  engine::Ref<engine::GameObject> 攻击特效节点;  ///< may be empty
  engine::AssetPath 攻击特效;                    ///< may be empty

  void onStart() override;
  void onUpdate() override;

  void 开干();
  void 去备战点();
  void 检测死亡();
  void 停止移动();
  void 受伤(float 伤害);

  [[nodiscard]] 人工智能状态机 当前状态() const { return 当前状态_; }
  [[nodiscard]] engine::GameObject* 当前敌人() const { return 当前敌人_.get(); }
  [[nodiscard]] 士兵* body() const;

 private:
  void 最近敌人();
  void 备战点等待步();
  void 搜索敌人步();
  void 追击步();
  void 攻击步();
  void 死亡步();
  void 攻击触发();
  void 创建攻击特效();
  void 延时销毁();

  人工智能状态机 当前状态_ = 人工智能状态机::原地等待;
  engine::Ref<士兵> _士兵;
  engine::Ref<engine::GameObject> 当前敌人_;
  近战::挥击目标 挥击_;
};

ENGINE_ENUM_NAMES_OF(友方人工智能::人工智能状态机, 原地等待, 备战点等待, 搜索敌人, 追击, 攻击,
                     死亡);
