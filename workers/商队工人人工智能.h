#pragma once
// A caravan's mind: it walks to the delivery zone of the resource building it was sent to,
// loads there for two seconds what that building holds (up to its capacity), walks back
// to its caravan building's delivery zone, unloads and is gone. It never fights.
#include <cstdint>

#include "platform/reflect/EnumNames.h"
#include "platform/reflect/Reflect.h"

class 士兵;
class 资源建筑;
class 商队建筑;

class 商队工人人工智能 : public engine::Component {
  ENGINE_COMPONENT(商队工人人工智能)
 public:
  enum class 人工智能状态机 : int32_t {
    原地等待 = 0,
    去采集点 = 1,
    采集中 = 2,
    回去交货 = 3,
  };

  /// Seconds it stands at the resource building before the load is taken.
  static constexpr double 装货时间 = 2.0;

  int 背包最大容量 = 1;                ///< most food one caravan carries, units
  engine::Ref<资源建筑> 目标资源建筑;  ///< where it loads; set when it is sent
  engine::Ref<商队建筑> 目标商队建筑;  ///< where it unloads; set when it is sent
  int 背包当前量 = 0;                  ///< food carried, units

  [[nodiscard]] 人工智能状态机 当前状态() const { return 当前状态_; }

  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void 去采集点步();
  void 回去交货步();
  void 采集中();
  void 释放资源建筑();

  人工智能状态机 当前状态_ = 人工智能状态机::原地等待;
  engine::Ref<士兵> _士兵;
};

ENGINE_ENUM_NAMES_OF(商队工人人工智能::人工智能状态机, 原地等待, 去采集点, 采集中, 回去交货);
