#pragma once
// A resource building in the field. It stands neutral until the hero walks into its
// capture zone; captured, it takes food from the hero toward gatherer workers at its
// worker spot, makes a gatherer each time one is paid for, and stores the food its
// gatherers bring back, up to its storage. The hero collects the store at its delivery
// zone, and a caravan may come to load it there.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "economy/野外采集资源.h"
#include "platform/reflect/Reflect.h"

class 资源进度条;
class 资源建筑造工人触发器;
class 资源建筑界面;
class 商队工人人工智能;

class 资源建筑 : public engine::Component {
  ENGINE_COMPONENT(资源建筑)
 public:
  engine::Ref<engine::GameObject> 默认建筑;    ///< the model before capture
  engine::Ref<engine::GameObject> 占领后建筑;  ///< the model after capture
  engine::Ref<engine::GameObject> 占领区;      ///< holds the capture zone
  engine::Ref<engine::GameObject> 收货区;      ///< holds the delivery zone; caravans load here
  engine::Ref<engine::GameObject> 造工人节点;  ///< holds the worker spot and its bar
  engine::Ref<engine::GameObject> 工人交货点;  ///< where gatherers hand in their load
  bool 已占领 = false;                         ///< set once, by the capture zone
  int 最大造工人数 = 0;                        ///< gatherers the building can ever make
  int 每个工人需要食物数量 = 0;                ///< price of one gatherer, food units
  int 最大食物 = 0;                            ///< storage cap of 当前存在食物数, units
  engine::Ref<资源进度条> _资源进度条;         ///< the payment toward the next gatherer
  engine::Ref<资源建筑造工人触发器> _资源建筑造工人触发器;
  engine::Ref<资源建筑界面> _资源建筑界面;
  engine::Ref<engine::GameObject> 生成工人位置;  ///< centre of the spawn area
  engine::AssetPath 生成的工人;                  ///< the gatherer template
  /// The field resources its gatherers work, in working order; every gatherer gets it.
  std::vector<engine::Ref<野外采集资源>> 野外采集资源负责列表;
  int 当前存在工人数 = 0;                  ///< gatherers made; never goes down
  int 当前存在食物数 = 0;                  ///< food in store, units
  engine::Ref<商队工人人工智能> 商队员工;  ///< the caravan on its way here, if any

  [[nodiscard]] bool 可造工人() const { return 当前存在工人数 < 最大造工人数; }

  /// The hero claimed the building: captured look, delivery zone and worker spot shown.
  void 占领();
  /// Makes one gatherer near the spawn position and hands it the building's list.
  void 生成工人();
  /// A gatherer hands in its load; what the storage cannot hold is lost.
  void 交货(int 数量);

  void onStart() override;
  void onUpdate() override;

 private:
  std::string 缺失模板_;  ///< a worker template that made no gatherer; reported once
};
