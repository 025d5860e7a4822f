#pragma once
// An enemy soldier's mind: guards its home point, chases the hero and listed friendly
// soldiers within its alert range, strikes them, walks home past its leash and dies. A
// dead enemy's mind removes itself and leaves the body for its camp to revive.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/reflect/EnumNames.h"
#include "platform/reflect/Reflect.h"
#include "units/近战.h"

class 士兵;

class 敌方人工智能 : public engine::Component {
  ENGINE_COMPONENT(敌方人工智能)
 public:
  enum class 人工智能状态机 : int32_t {
    原地等待 = 0,
    警戒 = 1,
    搜索友方 = 2,
    追击 = 3,
    攻击 = 4,
    返回初始点 = 5,
    死亡 = 6,
  };

  engine::AssetPath 攻击音效;                    ///< may be empty
  engine::Ref<engine::GameObject> 攻击特效节点;  ///< may be empty
  engine::AssetPath 攻击特效;                    ///< may be empty
  人工智能状态机 当前状态 = 人工智能状态机::原地等待;
  glm::vec3 初始位置{0.0f};  ///< the home it walks back to; the leash is measured from it
  float 初始点距离 = 0;
  engine::Ref<engine::GameObject> 当前敌人;

  void onStart() override;
  void onUpdate() override;

  void 开干();
  void 撤回初始位置();
  void 受伤(float 伤害);
  void 检测战斗();
  void 停止移动();

  [[nodiscard]] 士兵* body() const;

 private:
  /// hero: the hero's object while he lives, else null.
  void 最近友方(engine::GameObject* hero);
  void 警戒步(engine::GameObject* hero);
  void 返回初始点步();
  void 搜索友方步();
  void 追击步();
  void 攻击步();
  void 死亡步();
  void 攻击触发();
  void 创建攻击特效();
  void 死亡处理() {}

  engine::Ref<士兵> _士兵;
  glm::vec3 本帧位置_{0.0f};
  近战::挥击目标 挥击_;
};

ENGINE_ENUM_NAMES_OF(敌方人工智能::人工智能状态机, 原地等待, 警戒, 搜索友方, 追击, 攻击, 返回初始点,
                     死亡);
