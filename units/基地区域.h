#pragma once
// The hero's home base: inside it he never rides; stepping out puts him back on his horse
// when one has been made. Either way his equipment is redrawn. While he stands in it he
// heals, so a lost battle costs the time of a walk home and not the rest of the scene.
#include "platform/reflect/Reflect.h"
#include "units/士兵.h"

class 基地区域 : public engine::Component {
  ENGINE_COMPONENT(基地区域)
 public:
  float 每秒回血 = 15;  ///< health given back each second of game time, up to the maximum

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerLeave(engine::Collider& other) override;
  void onUpdate() override;

 private:
  engine::Ref<士兵> 主角_;  ///< the hero while he stands inside
};
