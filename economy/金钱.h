#pragma once
// A gold pickup lying in the field. Only its value for now; how the hero collects it
// comes with the pickups themselves.
#include "platform/reflect/Reflect.h"
#include "units/掉落物.h"

class 金钱 : public engine::Component, public 掉落物 {
  ENGINE_COMPONENT(金钱)
 public:
  void 设置数值(int n) override { 数值 = n; }
  int 数值 = 1;  ///< units of gold it is worth
};
