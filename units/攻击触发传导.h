#pragma once
// Sits on a unit's model beside its animator and passes the clip events up to the unit's
// own object. Starting at the model's parent keeps the relay itself out of the receivers.
#include "platform/reflect/Reflect.h"

class 攻击触发传导 : public engine::Component {
  ENGINE_COMPONENT(攻击触发传导)
 public:
  void 攻击触发() { 转发("攻击触发"); }
  void 死亡处理() { 转发("死亡处理"); }
  void 创建攻击特效() { 转发("创建攻击特效"); }

 private:
  void 转发(const char* message);
};
