#include "platform/input/Joystick.h"

namespace engine {

ENGINE_REGISTER(Joystick, Component) { t.field("moveSpeed", &Joystick::moveSpeed); }

}  // namespace engine
