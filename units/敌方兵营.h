#pragma once
// An enemy barracks the hero captures by standing in it once no enemy is left in the scene.
// Progress is kept while he is away and while enemies come back; the capture spawns a reward
// and records the general it unlocks in the player record, saved at once.
//
// The capture bar is the economy's payment bar, which the units sit below: the barracks
// holds the bar's UI panel and drives the panel's root progress bar itself, showing and
// hiding the panel's object.
#include "core/Enums.h"
#include "platform/reflect/Reflect.h"

namespace engine::ui {
class UIPanel;
}
class 士兵;

class 敌方兵营 : public engine::Component {
  ENGINE_COMPONENT(敌方兵营)
 public:
  engine::Ref<engine::GameObject> 绑定的士兵父节点;  ///< kept for the scene; nothing reads it
  engine::Ref<engine::ui::UIPanel> _资源进度条;      ///< the capture bar's panel
  float 占领时间 = 5;                                ///< seconds the hero must stand inside
  engine::AssetPath 占领后创建的资源;  ///< the reward made at capture; none: no general either
  武将 解锁的武将ID = 武将::NullType;  ///< the general recorded at capture
  bool 已占领 = false;

  void onUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerLeave(engine::Collider& other) override;

  [[nodiscard]] float 占领进度() const { return time; }  ///< seconds of capture so far

 private:
  void 占领();

  engine::Ref<士兵> target;  ///< the hero's unit while he stands inside
  float time = 0;            ///< capture progress, seconds
};
