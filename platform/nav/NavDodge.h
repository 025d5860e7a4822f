#pragma once
// Reciprocal velocity obstacles on the ground plane: each neighbour (or wall) rules out a
// half-plane of velocities that would touch it within a time horizon, and the agent takes
// the allowed velocity nearest the one it wants. Two agents each take half of the dodge,
// so they part smoothly without talking to each other. Internal to platform/nav.
#include <glm/glm.hpp>
#include <vector>

namespace engine::nav {

/// Velocities v with det(direction, v - point) <= 0 (the left of the directed line) are
/// allowed; direction has unit length.
struct Line {
  glm::vec2 point{0.0f};
  glm::vec2 direction{1.0f, 0.0f};
};

/// The half-plane that keeps a disc at relPos (radius `combined` from this one's centre,
/// moving at otherVel) clear of this agent for `horizon` seconds. `share` is this agent's
/// part of the dodge: 0.5 against an agent that dodges too, 1 against one that stands.
Line avoid(glm::vec2 relPos, glm::vec2 vel, glm::vec2 otherVel, float combined, float horizon,
           float share, float dt);

/// The half-plane of velocities that do not bring the agent through a wall at `clear`
/// distance along -normal within `horizon` seconds.
Line wall(glm::vec2 normal, float clear, float horizon);

/// The velocity nearest `preferred` within maxSpeed that all lines allow; when they allow
/// none, the one that breaks the worst of the lines after the first `hard` ones least.
/// `scratch` is reused between calls.
glm::vec2 solve(const std::vector<Line>& lines, std::size_t hard, float maxSpeed,
                glm::vec2 preferred, std::vector<Line>& scratch);

}  // namespace engine::nav
