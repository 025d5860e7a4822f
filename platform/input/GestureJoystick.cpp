/*
 * Keeps the stick's pan gesture in the gesture system while the component is enabled, and passes
 * its deflection to the handlers each frame.
 */
#include "platform/input/GestureJoystick.h"

#include "platform/input/GestureSystem.h"

namespace engine {

ENGINE_REGISTER(GestureJoystick, Component) {
  ENGINE_FIELDS(t, radius);
  t.computed("amount", [](const GestureJoystick& j) { return j.amount(); });
}

void GestureJoystick::onEnable() {
  GestureSystem::instance().add(pan_);
}

void GestureJoystick::onDisable() {
  // Uses Ptr because instance() would create a new system if none is left.
  if (GestureSystem* system = GestureSystem::Ptr.get()) system->remove(pan_);
  // Otherwise a drag cut short would keep amount() at its last value.
  pan_->reset();
}

glm::vec2 GestureJoystick::amount() const {
  if (!pan_->active() || radius <= 0) return glm::vec2(0.0f);
  glm::vec2 drag = pan_->currentPoint() - pan_->startPoint();
  glm::vec2 a(drag.x / radius, -drag.y / radius);  // screen y grows downward
  float len = glm::length(a);
  // With radius 120, a drag of (240, 0) gives (2, 0), shortened to (1, 0).
  return len > 1.0f ? a / len : a;
}

void GestureJoystick::onUpdate() {
  if (!pan_->active()) return;
  glm::vec2 a = amount();
  auto handlers = handlers_;  // a handler may register another
  for (auto& h : handlers) h(*this, a);
}

}  // namespace engine
