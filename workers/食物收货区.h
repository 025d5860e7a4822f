#pragma once
// A delivery zone of a workers' building: the drain run the other way, handing the
// building's stored food to the hero one unit per call while he is below his food carry
// cap. No sound, no bar, no completion. Each kind names its store.
#include "economy/支付触发器.h"

class 食物收货区 : public 支付触发器 {
  ENGINE_COMPONENT(食物收货区)
 public:
  void 吸取资源() override;

 protected:
  /// The building's store, units; null while the zone has no building.
  [[nodiscard]] virtual int* 存量() const = 0;
};
