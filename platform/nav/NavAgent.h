#pragma once
// Local-avoidance movement. A NavAgent walks its object toward a target at its own speed,
// steering around other agents (their NavController bodies) and static NavObstacles, and
// keeps to the NavAreas (the walkable ground) when the scene has any. The navigation
// system steps every agent before the physics step.
#include <cstdint>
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
  /// At the target (within the stopping distance) or resting; true with no target.
  [[nodiscard]] bool arrived() const;
  [[nodiscard]] bool hasTarget() const { return hasTarget_; }
  /// Whether it heads for the target (from recalculate until stop); it keeps to the target
  /// after arriving, walking back when pushed off it.
  [[nodiscard]] bool walking() const { return walking_; }
  /// Whether it has come to rest: at the target, or against agents resting on a target that
  /// it shares with them (a crowd on one muster point). It walks again when the target moves
  /// or when it is pushed well off its place.
  [[nodiscard]] bool resting() const { return resting_; }

  void onDisable() override { velocity_ = glm::vec3(0.0f); }

  /// Internal: set by the navigation system.
  void setVelocity(const glm::vec3& v) { velocity_ = v; }
  /// Internal: the navigation system settles the agent where it stands, or wakes it.
  void setResting(bool resting);
  [[nodiscard]] glm::vec3 restPoint() const { return restPoint_; }
  /// Internal: the navigation system's last write of the object's place, the world point
  /// and the transform stamp it left (0: none kept), so that a unit that stays where it
  /// stands is not written again.
  struct Placed {
    std::uint64_t stamp = 0;
    glm::vec3 point{0.0f};  ///< world units
  };
  [[nodiscard]] Placed& placed() { return placed_; }
  [[nodiscard]] const Placed& placed() const { return placed_; }

 private:
  Placed placed_;
  glm::vec3 target_{0.0f};
  glm::vec3 velocity_{0.0f};
  glm::vec3 restPoint_{0.0f};   ///< where it settled
  glm::vec3 restTarget_{0.0f};  ///< the target it settled for
  bool hasTarget_ = false;
  bool walking_ = false;
  bool resting_ = false;
};

/// The avoidance body of a unit: other agents keep away from it while it is enabled. One on
/// an object below a unit moved by hand (a mount's head) travels with that unit in the move
/// query.
class NavController : public Component {
  ENGINE_COMPONENT(NavController)
 public:
  float radius = 0.5f;
  /// Whether a unit moved by hand (the hero on the joystick) walks through this body: an
  /// idle follower must never box its leader in. Agents still keep away from it.
  bool givesWay = false;
};

/// A static obstacle (a tree, a building, a stretch of river): a circle, or a box that turns
/// with its object about the vertical axis. It blocks the agents and the move query.
class NavObstacle : public Component {
  ENGINE_COMPONENT(NavObstacle)
 public:
  bool box = false;
  float radius = 1.0f;       ///< world units, of a circle
  glm::vec2 halfSize{1.0f};  ///< world units, the box's own x and z half extents

  /// Where the obstacle stands and which way a box is turned, kept while the object's
  /// world transform stays: most obstacles never move, and every step asks for all.
  struct Placement {
    glm::vec3 position{0.0f};  ///< world units
    glm::vec2 axis{1.0f, 0};   ///< the box's own x axis on the ground, unit length
  };
  [[nodiscard]] const Placement& placement() const;

 private:
  mutable Placement placement_;
  mutable std::uint64_t placementStamp_ = 0;
};

/// Walkable ground: a rectangle (x, z) around its object. Units keep their whole body on
/// the union of the areas; with no area in the scene the ground has no edge. Areas that
/// join must overlap by a unit's width, or the seam holds units like an edge.
class NavArea : public Component {
  ENGINE_COMPONENT(NavArea)
 public:
  glm::vec2 halfSize{50.0f};  ///< world units, x and z half extents
};

}  // namespace engine
