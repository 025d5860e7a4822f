#pragma once
// The hero's home base: inside it he never rides; stepping out puts him back on his horse
// when one has been made. Either way his equipment is redrawn.
#include "platform/reflect/Reflect.h"

class 基地区域 : public engine::Component {
  ENGINE_COMPONENT(基地区域)
 public:
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerLeave(engine::Collider& other) override;
};
