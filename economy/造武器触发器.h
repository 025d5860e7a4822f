#pragma once
// The weapon forge's food trigger: the store the forge turns into weapons.
#include "economy/食物存储触发器.h"

class 造武器控制;

class 造武器触发器 : public 食物存储触发器 {
  ENGINE_COMPONENT(造武器触发器)
 public:
  void onStart() override;

 protected:
  [[nodiscard]] 资源进度条* 存储进度条() const override;

 private:
  engine::Ref<造武器控制> _造武器控制;  ///< the forge on the parent
};
