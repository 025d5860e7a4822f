#pragma once
// The worker spot of a caravan building: food paid toward the price of a caravan worker.
// A full price counts one worker bought; the building sends its caravan at its next check.
#include "workers/造工人触发器.h"

class 商队建筑;

class 商队建筑造工人触发器 : public 造工人触发器 {
  ENGINE_COMPONENT(商队建筑造工人触发器)
 public:
  engine::Ref<商队建筑> _商队建筑;  ///< its building, set in the scene

 protected:
  [[nodiscard]] bool 可造工人() const override;
  void 完成() override;
  [[nodiscard]] 资源进度条* 进度条() const override;
};
