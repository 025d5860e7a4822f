#pragma once
// The stable's trigger: takes the hero's gold toward the mount's price, one unit per drain
// call and no sound, and keeps the stable's bar showing what is paid.
#include "economy/支付触发器.h"

class 马厩控制;

class 马厩触发器 : public 支付触发器 {
  ENGINE_COMPONENT(马厩触发器)
 public:
  engine::Ref<马厩控制> _马厩控制;  ///< its stable control, wired in the scene

  void 吸取资源() override;
  void onUpdate() override;
};
