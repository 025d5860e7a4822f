#pragma once
// The on-screen joystick that moves the hero: the one the scene's start-up names, or the
// joystick the input devices drive when a scene has no start-up component.
#include "platform/input/Joystick.h"

[[nodiscard]] engine::Joystick* 主角摇杆();
/// Sets the hero joystick's move speed; nothing when there is no joystick.
void 设置摇杆速度(float speed);
