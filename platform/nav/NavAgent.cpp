/*
 * Keeps the movement state that the navigation system steers by. A new target takes effect only
 * through recalculate, which starts the walk and may end a rest; setResting records the place and
 * target settled for, and later targets are measured against that record. Obstacles work out their
 * ground placement again only when the transform stamp changes.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(NavAgent, Component) {
  ENGINE_FIELDS(t, speed, acceleration, radius, stoppingDistance, turnToMove, angularSpeed);
  t.computed("target", [](const NavAgent& a) { return a.target(); });
  t.computed("velocity", [](const NavAgent& a) { return a.velocity(); });
  t.computed("walking", [](const NavAgent& a) { return a.walking(); });
  t.computed("resting", [](const NavAgent& a) { return a.resting(); });
}

ENGINE_REGISTER(NavController, Component) {
  ENGINE_FIELDS(t, radius, givesWay);
}

ENGINE_REGISTER(NavObstacle, Component) {
  ENGINE_FIELDS(t, box, radius, halfSize);
}

ENGINE_REGISTER(NavArea, Component) {
  ENGINE_FIELDS(t, halfSize);
}

const NavObstacle::Placement& NavObstacle::placement() const {
  std::uint64_t stamp = gameObject().transformStamp();
  if (stamp != placementStamp_) {
    placement_.position = position();
    glm::vec3 right = gameObject().rotation() * glm::vec3(1, 0, 0);
    glm::vec2 ax(right.x, right.z);
    // An object tipped until its x axis is vertical leaves almost no length on the ground, and
    // normalizing that would give NaN; the world x axis stands in.
    placement_.axis = glm::dot(ax, ax) > 1e-8f ? glm::normalize(ax) : glm::vec2(1.0f, 0.0f);
    placementStamp_ = stamp;
  }
  return placement_;
}

namespace {
// A target that moves less than this keeps a resting agent at rest: the AIs hand the same
// point (or their own position) to the agent every frame.
float wakeDistance(const NavAgent& a) {
  return std::max(a.stoppingDistance, 0.25f * a.radius);
}
}  // namespace

void NavAgent::setTarget(const glm::vec3& target) {
  target_ = target;
  hasTarget_ = true;
}

void NavAgent::recalculate() {
  if (!hasTarget_) return;
  walking_ = true;
  glm::vec3 moved = target_ - restTarget_;
  float wake = wakeDistance(*this);
  // Measured on the ground from the target it settled for, so small shifts add up: with the
  // default fields the threshold is max(0.1, 0.125) = 0.125, and two shifts of 0.1 the same way
  // wake it.
  if (moved.x * moved.x + moved.z * moved.z > wake * wake) resting_ = false;
}

void NavAgent::stop() {
  walking_ = false;
  resting_ = false;
  velocity_ = glm::vec3(0.0f);
}

void NavAgent::setResting(bool resting) {
  resting_ = resting;
  if (!resting) return;
  restPoint_ = position();
  restTarget_ = target_;
  velocity_ = glm::vec3(0.0f);
}

bool NavAgent::arrived() const {
  if (!hasTarget_ || resting_) return true;
  glm::vec3 d = target_ - position();
  return d.x * d.x + d.z * d.z <= stoppingDistance * stoppingDistance;
}

}  // namespace engine
