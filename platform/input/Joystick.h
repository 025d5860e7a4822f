#pragma once
// The on-screen joystick as the game sees it: a move speed, the enabled flag, and the move
// and release events that the scene wires to the hero.
#include "platform/reflect/Reflect.h"

namespace engine {

class Joystick : public Component {
  ENGINE_COMPONENT(Joystick)
 public:
  float moveSpeed = 15.0f;  ///< world units per second of the moved node
};

}  // namespace engine
