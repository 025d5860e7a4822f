/*
 * Keeps one clamped deflection and turns it into ground movement. hold() and release() only change
 * the stored state; onUpdate() reads it once per update, maps it onto ground axes taken from the
 * camera, and moves the target through navMove(). deflectionToward() uses the same axes in
 * reverse, so a script can steer by world direction.
 */
#include "platform/input/Joystick.h"

#include <cmath>

#include "platform/nav/NavMove.h"
#include "platform/scene/Time.h"

namespace engine {

ENGINE_REGISTER(Joystick, Component) {
  ENGINE_FIELDS(t, moveSpeed, target, camera, onMove, onRelease);
  t.computed("held", [](const Joystick& j) { return j.held(); });
  t.computed("deflection", [](const Joystick& j) { return j.deflection(); });
}

void Joystick::onCreate() {
  Ptr = this;
}

void Joystick::hold(const glm::vec2& deflection) {
  glm::vec2 d = glm::clamp(deflection, glm::vec2(-1.0f), glm::vec2(1.0f));
  // Clamping each axis still lets a corner through with length 1.41, so (1, 1) becomes about
  // (0.71, 0.71) and diagonals are no faster.
  if (glm::length(d) > 1.0f) d = glm::normalize(d);
  deflection_ = d;
  held_ = glm::length(d) > 1e-4f;
}

void Joystick::release() {
  bool was = held_;
  held_ = false;
  // The state is cleared before the event fires, so a handler that asks sees a released stick.
  deflection_ = glm::vec2(0.0f);
  if (was) onRelease.fire();
}

void Joystick::groundAxes(glm::vec3& forward, glm::vec3& right) const {
  forward = glm::vec3(0, 0, 1);
  right = glm::vec3(1, 0, 0);
  if (GameObject* cam = camera.get()) {
    glm::vec3 f = cam->forward();
    f.y = 0;
    // A camera looking straight up or down has no forward left once flattened; the world axes set
    // above then stay.
    if (glm::dot(f, f) > 1e-8f) {
      forward = glm::normalize(f);
      right = glm::vec3(forward.z, 0, -forward.x);
    }
  }
}

glm::vec2 Joystick::deflectionToward(glm::vec3 worldDirection) const {
  worldDirection.y = 0;
  if (glm::dot(worldDirection, worldDirection) < 1e-12f) return glm::vec2(0.0f);
  worldDirection = glm::normalize(worldDirection);
  glm::vec3 fwd, right;
  groundAxes(fwd, right);
  // The axes are perpendicular unit vectors, so two dot products undo the sum that onUpdate()
  // builds.
  return {glm::dot(worldDirection, right), glm::dot(worldDirection, fwd)};
}

void Joystick::onUpdate() {
  if (!held_) return;
  GameObject* node = target.get();
  if (node) {
    glm::vec3 fwd, right;
    groundAxes(fwd, right);
    glm::vec3 dir = right * deflection_.x + fwd * deflection_.y;
    float len = glm::length(dir);
    if (len > 1e-6f) {
      // Speed scales with deflection: at moveSpeed 15, a stick pushed halfway gives 7.5 units per
      // second.
      glm::vec3 step = dir / len * moveSpeed * std::min(len, 1.0f) * Time::deltaTime();
      // The ground's edge, obstacles and other units stop him; he slides along them.
      glm::vec3 from = node->position();
      node->setPosition(navMove(node, from, from + step, navBodyRadius(*node)));
      // Face the way the thumb points.
      node->setRotation(glm::quatLookAtLH(dir / len, glm::vec3(0, 1, 0)));
    }
  }
  onMove.fire();
}

}  // namespace engine
