#pragma once
// A food pickup lying in the field. Only its value for now; how the hero collects it
// comes with the pickups themselves.
#include "platform/reflect/Reflect.h"

class 食物 : public engine::Component {
  ENGINE_COMPONENT(食物)
 public:
  int 数值 = 1;  ///< units of food it is worth
};
