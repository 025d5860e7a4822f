/*
 * The joystick named by GameInit comes first; it is looked up at every call, never kept.
 */
#include "units/主角摇杆.h"

#include "core/GameInit.h"

engine::Joystick* 主角摇杆() {
  if (GameInit* init = GameInit::Ptr.get()) {
    if (engine::Joystick* j = init->joystickCtrl.get()) return j;
  }
  return engine::Joystick::Ptr.get();
}

void 设置摇杆速度(float speed) {
  if (engine::Joystick* j = 主角摇杆()) j->moveSpeed = speed;
}
