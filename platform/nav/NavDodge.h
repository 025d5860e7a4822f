#pragma once
// Reciprocal velocity obstacles on the ground plane: each neighbour (or wall) rules out a
// half-plane of velocities that would touch it within a time horizon, and the agent takes
// the allowed velocity nearest the one it wants. Two agents each take half of the dodge,
// so they part smoothly without talking to each other. Internal to platform/nav.
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

namespace engine::nav {

namespace detail {
inline float dot2(glm::vec2 v) {
  return glm::dot(v, v);
}
inline float det(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}
}  // namespace detail

/// Velocities v with det(direction, v - point) <= 0 (the left of the directed line) are
/// allowed; direction has unit length.
struct Line {
  glm::vec2 point{0.0f};
  glm::vec2 direction{1.0f, 0.0f};
};

/// The half-plane that keeps a disc at relPos (radius `combined` from this one's centre,
/// moving at otherVel) clear of this agent for `horizon` seconds. `share` is this agent's
/// part of the dodge: 0.5 against an agent that dodges too, 1 against one that stands.
/// Inline: it is asked for every neighbour of every agent, with a constant horizon.
inline Line avoid(glm::vec2 relPos, glm::vec2 vel, glm::vec2 otherVel, float combined,
                  float horizon, float share, float dt) {
  glm::vec2 relVel = vel - otherVel;
  float dist2 = detail::dot2(relPos);
  float combined2 = combined * combined;
  Line line;
  glm::vec2 u;
  if (dist2 > combined2) {
    float inv = 1.0f / horizon;
    glm::vec2 w = relVel - inv * relPos;  // from the cut-off centre to the relative velocity
    float w2 = detail::dot2(w);
    float along = glm::dot(w, relPos);
    if (along < 0 && along * along > combined2 * w2) {
      // Nearest the cut-off circle: the collision would come after the horizon's start.
      float wl = std::sqrt(w2);
      glm::vec2 unit = w / wl;
      line.direction = {unit.y, -unit.x};
      u = (combined * inv - wl) * unit;
    } else {
      // Nearest one of the cone's legs; a head-on approach takes the right-hand leg, so
      // that two walking into each other both keep to the same side.
      float leg = std::sqrt(dist2 - combined2);
      if (detail::det(relPos, w) > 0) {
        line.direction =
            glm::vec2(relPos.x * leg - relPos.y * combined, relPos.x * combined + relPos.y * leg) /
            dist2;
      } else {
        line.direction = -glm::vec2(relPos.x * leg + relPos.y * combined,
                                    -relPos.x * combined + relPos.y * leg) /
                         dist2;
      }
      u = glm::dot(relVel, line.direction) * line.direction - relVel;
    }
  } else {
    // Already touching: part within one step.
    float inv = 1.0f / dt;
    glm::vec2 w = relVel - inv * relPos;
    float wl = std::sqrt(detail::dot2(w));
    glm::vec2 unit = wl > 1e-5f ? w / wl : glm::vec2(0.0f, 1.0f);
    line.direction = {unit.y, -unit.x};
    u = (combined * inv - wl) * unit;
  }
  line.point = vel + share * u;
  return line;
}

/// The half-plane of velocities that do not bring the agent through a wall at `clear`
/// distance along -normal within `horizon` seconds.
Line wall(glm::vec2 normal, float clear, float horizon);

/// The velocity nearest `preferred` within maxSpeed that all lines allow; when they allow
/// none, the one that breaks the worst of the lines after the first `hard` ones least.
/// `scratch` is reused between calls.
glm::vec2 solve(const std::vector<Line>& lines, std::size_t hard, float maxSpeed,
                glm::vec2 preferred, std::vector<Line>& scratch);

}  // namespace engine::nav
