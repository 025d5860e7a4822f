#pragma once
// Timed removal: the object goes away a set time after Begin.
#include "platform/reflect/Reflect.h"

class TimeObj : public engine::Component {
  ENGINE_COMPONENT(TimeObj)
 public:
  /// Destroys this object `time` seconds from now.
  void Begin(float time) { invoke("End", time); }

 private:
  void End();
};
