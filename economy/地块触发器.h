#pragma once
// The payment trigger of a land plot's purchase point: while the plot is unlocked it takes
// the hero's gold one unit per drain call, without a sound, and opens the plot when its
// price is paid. A plot priced 0 opens as soon as the hero steps in.
#include "economy/支付触发器.h"

class 地块控制;

class 地块触发器 : public 支付触发器 {
  ENGINE_COMPONENT(地块触发器)
 public:
  void 吸取资源() override;
  void onStart() override;

 private:
  engine::Ref<地块控制> _地块控制;  ///< the purchase point on the parent, found on start
};
