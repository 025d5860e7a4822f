#pragma once
// The worker-making spot of a workers' building: the hero pays food, one unit per drain
// call, toward the price of one worker; each time the price is met the building gains a
// worker and the count starts again, so a hero who stays goes on paying for the next one.
// Once the building has every worker it may have, the spot lets its carrier go.
#include "economy/支付触发器.h"

class 资源进度条;

class 造工人触发器 : public 支付触发器 {
  ENGINE_COMPONENT(造工人触发器)
 public:
  int 食物 = 0;    ///< food paid toward the next worker, units
  int 最大值 = 0;  ///< the price of one worker, units; rewritten every frame by the building

  void 吸取资源() override;

 protected:
  /// The building may take another worker; false also while the spot has no building.
  [[nodiscard]] virtual bool 可造工人() const = 0;
  /// One worker is paid for.
  virtual void 完成() = 0;
  /// The building's bar for the payment; null while it has none.
  [[nodiscard]] virtual 资源进度条* 进度条() const = 0;

 private:
  void 显示进度();
};
