#pragma once
// A trigger of a warehouse, set in the scene to one direction and one resource: "in"
// drains the hero's gold or food into the store up to its capacity, "out" hands stored
// units back up to his carry cap, one unit per drain call and no sound. Each trigger also
// keeps the store bar showing the count and the capacity of the current level.
#include "core/Enums.h"
#include "economy/支付触发器.h"

class 仓库控制;

class 仓库触发器 : public 支付触发器 {
  ENGINE_COMPONENT(仓库触发器)
 public:
  engine::Ref<仓库控制> _仓库控制;                      ///< its warehouse, wired in the scene
  仓库控制类型 _仓库控制类型 = 仓库控制类型::NullType;  ///< what it moves, and which way

  void 吸取资源() override;
  void onUpdate() override;
};
