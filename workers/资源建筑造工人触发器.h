#pragma once
// The worker spot of a resource building: food paid toward the price of a gatherer; each
// full price makes one, until the building has all it may ever make.
#include "workers/造工人触发器.h"

class 资源建筑;

class 资源建筑造工人触发器 : public 造工人触发器 {
  ENGINE_COMPONENT(资源建筑造工人触发器)
 public:
  engine::Ref<资源建筑> _资源建筑;  ///< its building, set in the scene

 protected:
  [[nodiscard]] bool 可造工人() const override;
  void 完成() override;
  [[nodiscard]] 资源进度条* 进度条() const override;
};
