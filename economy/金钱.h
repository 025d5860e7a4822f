#pragma once
// A gold pickup lying in the field. Only its value for now; how the hero collects it
// comes with the pickups themselves.
#include "platform/reflect/Reflect.h"

class 金钱 : public engine::Component {
  ENGINE_COMPONENT(金钱)
 public:
  int 数值 = 1;  ///< units of gold it is worth
};
