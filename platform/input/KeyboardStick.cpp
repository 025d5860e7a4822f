/*
 * Turns counted key presses into hold() and release() calls on the shared Joystick, remembering
 * whether the keys were the ones holding it.
 */
#include "platform/input/KeyboardStick.h"

#include <glm/glm.hpp>

#include "platform/input/Joystick.h"

namespace engine {

void KeyboardStick::set(Direction direction, bool down) {
  int& held = keys_[direction];
  // The floor at zero absorbs a key-up that arrives after clear().
  held = down ? held + 1 : (held > 0 ? held - 1 : 0);
}

void KeyboardStick::clear() {
  for (int& k : keys_) k = 0;
}

void KeyboardStick::apply(bool touchHolds) {
  if (touchHolds) {
    // The touch owns the stick now, so the keys give up their claim without calling release().
    holding_ = false;
    return;
  }
  Joystick* j = Joystick::Ptr.get();
  if (!j || !j->isActiveAndEnabled()) {
    holding_ = false;
    return;
  }
  auto on = [&](Direction d) { return keys_[d] > 0 ? 1.0f : 0.0f; };
  glm::vec2 d(on(RIGHT) - on(LEFT), on(UP) - on(DOWN));
  if (d != glm::vec2(0.0f)) {
    j->hold(glm::normalize(d));
    holding_ = true;
  } else if (holding_) {
    j->release();
    holding_ = false;
  }
}

}  // namespace engine
