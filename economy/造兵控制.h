#pragma once
// A barracks' soldier production. The hero pays food into its food trigger; while the
// barracks is built, the store holds one soldier's food and the barracks is below its cap
// for its level, a timer runs, and each time it reaches the production time one soldier's
// food becomes a soldier of the building's spawn name and level, armed from the weapon
// forge when a weapon waits there, who walks to the staging area. A death frees its place.
#include <string>
#include <vector>

#include "economy/食物生产.h"
#include "platform/reflect/Reflect.h"
#include "units/造兵来源.h"

class 建筑;
class 资源进度条;
class 造兵触发器;
namespace engine::ui {
class UIPanel;
}

class 造兵控制 : public 造兵来源 {
  ENGINE_COMPONENT(造兵控制)
 public:
  int 每个兵需要食物数量 = 0;                    ///< food taken from the store per soldier, units
  int 食物存储最大值 = 0;                        ///< the store's capacity, units
  float 造兵最大时间_秒 = 0;                     ///< seconds of timer per soldier
  engine::Ref<资源进度条> _资源进度条;           ///< the food store bar
  engine::Ref<造兵触发器> _造兵触发器;           ///< the food trigger, a child of this object
  engine::Ref<engine::ui::UIPanel> 造兵进度条;   ///< the timer bar (its root is a progress bar)
  engine::Ref<engine::GameObject> 生成士兵位置;  ///< where new soldiers appear
  std::vector<int> 最大造兵数_等级限制列表;      ///< entry n: soldier cap at building level n
  engine::Ref<建筑> _建筑;  ///< the barracks, the parent's 建筑; looked up on first need
  int 当前存在士兵数 = 0;   ///< soldiers made here and still alive

  /// The soldier cap at the barracks' level. A list too short holds its last entry for the
  /// higher levels; an empty one means no soldiers (each reported once).
  [[nodiscard]] int 最大造兵数() const;
  /// Below the cap, with one soldier's food in store.
  [[nodiscard]] bool 可造兵() const;
  /// Makes one soldier now; false when none could be made (unbuilt, or no usable template).
  bool 生成士兵();

  void 士兵减少() override { --当前存在士兵数; }
  [[nodiscard]] std::string 生成士兵名称() const override;
  [[nodiscard]] int 存在士兵数() const override { return 当前存在士兵数; }

  /// The production timer, seconds.
  [[nodiscard]] float 计时() const { return time; }

  void onUpdate() override;

 private:
  建筑* 所属建筑();

  食物生产 存储_;                  ///< the food store's showing beside the barracks
  float time = 0;                  ///< the production timer, seconds
  mutable bool 上限报错_ = false;  ///< the cap list's shortness has been reported
  std::string 缺失模板_;           ///< a soldier template that failed to load; not tried again
};
