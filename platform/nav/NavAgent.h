#pragma once
// Local-avoidance movement. A NavAgent walks its object toward a target at its own speed,
// steering around other agents (their NavController bodies) and static NavObstacles. The
// navigation system steps every agent before the physics step.
#include <glm/glm.hpp>

#include "platform/reflect/Reflect.h"

namespace engine {

class NavAgent : public Component {
  ENGINE_COMPONENT(NavAgent)
 public:
  float speed = 3.5f;          ///< world units per second
  float acceleration = 20.0f;  ///< units per second squared
  float radius = 0.5f;
  float stoppingDistance = 0.1f;
  bool turnToMove = true;       ///< faces the walking direction
  float angularSpeed = 720.0f;  ///< degrees per second while turning to face the walk

  void setTarget(const glm::vec3& target);
  /// Takes up the current target afresh (after setTarget or when the agent was stopped).
  void recalculate();
  void stop();
  [[nodiscard]] glm::vec3 target() const { return target_; }
  [[nodiscard]] glm::vec3 velocity() const { return velocity_; }
  [[nodiscard]] bool arrived() const;
  [[nodiscard]] bool hasTarget() const { return hasTarget_; }
  /// Whether it heads for the target (from recalculate until stop); it keeps to the target
  /// after arriving, walking back when pushed off it.
  [[nodiscard]] bool walking() const { return walking_; }

  void onDisable() override { velocity_ = glm::vec3(0.0f); }

  /// Internal: set by the navigation system.
  void setVelocity(const glm::vec3& v) { velocity_ = v; }

 private:
  glm::vec3 target_{0.0f};
  glm::vec3 velocity_{0.0f};
  bool hasTarget_ = false;
  bool walking_ = false;
};

/// The avoidance body of a unit: other agents keep away from it while it is enabled.
class NavController : public Component {
  ENGINE_COMPONENT(NavController)
 public:
  float radius = 0.5f;
};

/// A static obstacle (a building, a wall): a circle or an axis-aligned box on the ground.
class NavObstacle : public Component {
  ENGINE_COMPONENT(NavObstacle)
 public:
  bool box = false;
  float radius = 1.0f;
  glm::vec2 halfSize{1.0f};  ///< x and z half extents of a box
};

}  // namespace engine
