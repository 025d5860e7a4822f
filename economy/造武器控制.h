#pragma once
// The armoury's weapon forge. The hero pays food into its food trigger; while the armoury
// is built the forge turns one weapon's food into a weapon every production time, up to
// a number per stage, and lays it on the next free box. Each soldier a barracks makes
// takes the newest weapon (the boxes are a stack); a new armoury level re-models every
// weapon lying on a box.
#include <vector>

#include "economy/食物生产.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Signal.h"

class 建筑;
class 资源进度条;
class 造武器触发器;
class 武器盒;

class 造武器控制 : public engine::Component {
  ENGINE_COMPONENT(造武器控制)
 public:
  int 最大制造数 = 0;                       ///< weapons the forge makes in a stage
  int 每个制造需要食物数量 = 0;             ///< food taken from the store per weapon, units
  int 食物存储最大值 = 0;                   ///< the store's capacity, units
  float 制造最大时间_秒 = 0;                ///< seconds per weapon
  engine::Ref<资源进度条> _资源进度条;      ///< the food store bar
  engine::Ref<造武器触发器> _造武器触发器;  ///< the food trigger, a child of this object
  int 当前存在数量 = 0;  ///< weapons made in this stage; taking one does not lower it
  std::vector<engine::AssetPath> 武器列表;      ///< entry n: the weapon model at armoury level n
  std::vector<engine::Ref<武器盒>> 武器盒列表;  ///< the boxes, filled from the first
  engine::Ref<建筑> _建筑;  ///< the armoury, the parent's 建筑; looked up on first need

  /// Below the stage's number of weapons, with one weapon's food in store.
  [[nodiscard]] bool 可制造() const;
  /// Takes the newest weapon off its box for a new soldier; false when none waits.
  bool 拿走武器();
  /// The armoury reached a new level: every weapon lying on a box takes that level's model.
  void 升级刷新武器();
  /// The armoury's level: what a soldier armed here is equipped at.
  [[nodiscard]] int 武器库等级() const;
  /// The production timer, seconds.
  [[nodiscard]] float 计时() const { return time; }
  /// Weapons lying on the boxes now.
  [[nodiscard]] int 盒中武器数() const { return 当前武器索引 + 1; }
  /// A stored forge back: `盒中` weapons laid on the boxes, `已制造` made in this stage.
  void 恢复(int 已制造, int 盒中);

  void onCreate() override;
  void onUpdate() override;

 private:
  建筑* 所属建筑();
  /// Makes a weapon on the next free box; false (nothing changed) when none can be made.
  bool 生成();
  /// The model at the armoury's level; null (reported once) when there is none to copy.
  const engine::AssetPath* 当前模型();

  食物生产 存储_;          ///< the food store's showing beside the armoury
  int 当前武器索引 = -1;   ///< the box holding the newest weapon; -1 when none
  float time = 0;          ///< the production timer, seconds
  int 缺失模型等级_ = -1;  ///< the level whose model is missing; reported once, not retried
  engine::ScopedConnection 武器库升级_;
};
