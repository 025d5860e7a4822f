#include "platform/nav/NavAgent.h"

namespace engine {

ENGINE_REGISTER(NavAgent, Component) {
  t.field("speed", &NavAgent::speed);
  t.field("acceleration", &NavAgent::acceleration);
  t.field("radius", &NavAgent::radius);
  t.field("stoppingDistance", &NavAgent::stoppingDistance);
  t.field("turnToMove", &NavAgent::turnToMove);
  t.field("angularSpeed", &NavAgent::angularSpeed);
  t.computed("target", [](const NavAgent& a) { return a.target(); });
  t.computed("velocity", [](const NavAgent& a) { return a.velocity(); });
  t.computed("walking", [](const NavAgent& a) { return a.walking(); });
}

ENGINE_REGISTER(NavController, Component) {
  t.field("radius", &NavController::radius);
}

ENGINE_REGISTER(NavObstacle, Component) {
  t.field("box", &NavObstacle::box);
  t.field("radius", &NavObstacle::radius);
  t.field("halfSize", &NavObstacle::halfSize);
}

void NavAgent::setTarget(const glm::vec3& target) {
  target_ = target;
  hasTarget_ = true;
}

void NavAgent::recalculate() {
  if (hasTarget_) walking_ = true;
}

void NavAgent::stop() {
  walking_ = false;
  velocity_ = glm::vec3(0.0f);
}

bool NavAgent::arrived() const {
  if (!hasTarget_) return true;
  glm::vec3 d = target_ - position();
  return d.x * d.x + d.z * d.z <= stoppingDistance * stoppingDistance;
}

}  // namespace engine
