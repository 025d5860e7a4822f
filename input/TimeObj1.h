#pragma once
// Timed removal set in the scene: the object goes away 销毁时间 seconds after it starts
// (attack effects, short flashes).
#include "platform/reflect/Reflect.h"

class TimeObj1 : public engine::Component {
  ENGINE_COMPONENT(TimeObj1)
 public:
  float 销毁时间 = 1;  ///< seconds

  void onStart() override { invoke("End", 销毁时间); }

 private:
  void End();
};
