#pragma once
// The payment spot of one building level: it drains the hero's gold (or food) into the
// level's price one unit per call, keeps what was paid when he walks away, and hands the
// paid level to its level control. An infantry barracks without a general asks for one
// instead of taking anything.
#include "economy/支付触发器.h"

class 等级控制;
class 建筑;

class 建筑触发器 : public 支付触发器 {
  ENGINE_COMPONENT(建筑触发器)
 public:
  int 金币 = 0;         ///< gold paid toward this level so far; kept across leaving
  int 食物 = 0;         ///< food paid toward this level so far
  int 最大值 = 0;       ///< price of the level; set by the level control's refresh
  bool 吸金币 = false;  ///< gold payment is open
  bool 吸食物 = false;  ///< food payment is open

  void 吸取资源() override;
  void onStart() override;

 protected:
  void 玩家进入(士兵& 单位) override;
  void 玩家离开() override;

 private:
  /// Takes one unit into 已付 (sound, carrier, bar) and completes the level once it is paid.
  void 吸取(int 士兵::*资源, int& 已付, bool& 开放, bool 计入总消耗);
  等级控制* 控制();  ///< the level control, looked up on the parent on first need
  [[nodiscard]] 建筑* 所属建筑();

  engine::Ref<等级控制> _等级控制;  ///< the parent's level control
};
