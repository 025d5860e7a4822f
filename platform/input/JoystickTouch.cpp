/*
 * Tracks one pointer from press() through drag() to lift() and passes its offset to the shared
 * Joystick, keeping base and knob in design pixels for drawing.
 */
#include "platform/input/JoystickTouch.h"

#include "platform/input/Joystick.h"

namespace engine {
namespace {

Joystick* usableJoystick() {
  Joystick* j = Joystick::Ptr.get();
  return j && j->isActiveAndEnabled() ? j : nullptr;
}

ui::DrawCommand disc(glm::vec2 centre, float radius, glm::vec4 color) {
  ui::DrawCommand c;
  c.kind = ui::DrawCommand::Kind::Rect;
  c.position = centre - glm::vec2(radius);
  c.size = glm::vec2(radius * 2);
  // A corner radius of half the side turns the square into a circle.
  c.cornerRadius = radius;
  c.color = color;
  return c;
}

}  // namespace

bool JoystickTouch::press(int pointerId, glm::vec2 designPoint) {
  if (!usableJoystick()) return false;
  active_ = true;
  pointer_ = pointerId;
  base_ = knob_ = designPoint;
  return true;
}

void JoystickTouch::drag(glm::vec2 designPoint) {
  if (!active_) return;
  glm::vec2 offset = designPoint - base_;
  float length = glm::length(offset);
  if (length > RADIUS) {
    offset *= RADIUS / length;
    // With RADIUS 110, a drag 150 to the right is cut to 110 and the base moves 40 after it,
    // leaving the knob under the thumb.
    base_ = designPoint - offset;
  }
  knob_ = base_ + offset;
  // Design y grows downwards while the stick's y grows upwards, hence the sign.
  if (Joystick* j = usableJoystick()) j->hold(glm::vec2(offset.x, -offset.y) / RADIUS);
}

void JoystickTouch::lift() {
  if (!active_) return;
  active_ = false;
  pointer_ = -1;
  // Taken straight from Ptr, so a joystick switched off during the drag is released too.
  if (Joystick* j = Joystick::Ptr.get()) j->release();
}

void JoystickTouch::appendDrawCommands(std::vector<ui::DrawCommand>& out) const {
  if (!active_) return;
  out.push_back(disc(base_, RADIUS, {0.10f, 0.12f, 0.16f, 0.28f}));
  out.push_back(disc(base_, RADIUS - 6.0f, {1.0f, 1.0f, 1.0f, 0.16f}));
  out.push_back(disc(knob_, KNOB_RADIUS, {1.0f, 1.0f, 1.0f, 0.72f}));
}

}  // namespace engine
