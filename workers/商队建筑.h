#pragma once
// The haulage service of a caravan building. The hero pays food at its worker spot for
// caravan workers, at most as many in all as the building's level; for each worker bought
// the building sends one caravan to a resource building holding 10 food or more, which
// loads what it can carry there, brings it back into this building's store and is gone.
// The hero collects the store at the delivery zone; a pile of goods shows while it holds any.
#include <string>

#include "platform/reflect/Reflect.h"
#include "platform/scene/Signal.h"

class 建筑;
class 资源进度条;
class 商队建筑造工人触发器;
class 资源建筑;

class 商队建筑 : public engine::Component {
  ENGINE_COMPONENT(商队建筑)
 public:
  /// Food a resource building must hold before a caravan is sent to it, units.
  static constexpr int 最少可采集食物 = 10;

  /// The building whose level governs this one; unset, the 建筑 on the same object.
  engine::Ref<建筑> _建筑;
  engine::Ref<engine::GameObject> 收货区;        ///< holds the delivery zone; caravans unload here
  engine::Ref<engine::GameObject> 造工人节点;    ///< holds the worker spot and its bar
  engine::Ref<engine::GameObject> 商队交货点;    ///< laid out in the scene; nothing walks to it
  engine::Ref<engine::GameObject> 货物堆放节点;  ///< shown while food is in store
  int 最大造工人数 = 0;                          ///< the building's level, rewritten every frame
  int 每个工人需要食物数量 = 0;                  ///< price of one caravan worker, food units
  engine::Ref<资源进度条> _资源进度条;           ///< the payment toward the next worker
  engine::Ref<商队建筑造工人触发器> _商队建筑造工人触发器;
  engine::Ref<engine::GameObject> 生成商队位置;  ///< centre of the spawn area
  engine::AssetPath 生成的商队;                  ///< the caravan template
  int 当前存在工人数 = 0;                        ///< workers bought; never goes down
  int 当前存在食物数 = 0;                        ///< food in store, units; no cap

  [[nodiscard]] bool 可造工人() const { return 当前存在工人数 < 最大造工人数; }
  [[nodiscard]] int 已派出的商队数量() const { return 已派出的商队数量_; }

  /// The building reached a new level: its first shows the delivery zone and worker spot.
  void 升级();
  void 生成工人() { ++当前存在工人数; }

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  /// Sends the next bought worker's caravan, when a resource building is ready for it.
  void 检测可采集点();
  [[nodiscard]] 资源建筑* 可采集点() const;

  int 已派出的商队数量_ = 0;  ///< caravans sent; one per worker bought
  std::string 缺失模板_;      ///< a caravan template that made no caravan; reported once
  engine::ScopedConnection 升级_;
};
