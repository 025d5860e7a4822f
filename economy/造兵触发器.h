#pragma once
// A barracks' food trigger: the store its production control makes soldiers from. While
// the tutorial runs, stepping in counts as the tutorial's "pay food" step, food or not.
#include "economy/食物存储触发器.h"

class 造兵控制;

class 造兵触发器 : public 食物存储触发器 {
  ENGINE_COMPONENT(造兵触发器)
 public:
  void onStart() override;

 protected:
  void 玩家进入(士兵& 单位) override;
  [[nodiscard]] 资源进度条* 存储进度条() const override;

 private:
  engine::Ref<造兵控制> _造兵控制;  ///< the production control on the parent
};
