#pragma once
// The ground-plane shapes that the navigation step and the move query both test against:
// static obstacles (circles and boxes that turn with their object), unit bodies, and the
// walkable area. Internal to platform/nav.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class GameObject;

namespace nav {

struct Obstacle {
  glm::vec2 center{0.0f};
  bool box = false;
  float radius = 0;
  glm::vec2 half{0.0f};     ///< box half extents along its own axes
  glm::vec2 axis{1.0f, 0};  ///< the box's own x axis on the ground (cos, sin of its turn)
  [[nodiscard]] glm::vec2 reach() const;  ///< half extents of its world-aligned bounds
};

struct Area {
  glm::vec2 center{0.0f};
  glm::vec2 half{0.0f};
};

[[nodiscard]] inline glm::vec2 flat(const glm::vec3& v) {
  return {v.x, v.z};
}
[[nodiscard]] inline float length2(glm::vec2 v) {
  return glm::dot(v, v);
}

/// Signed distance from p to the obstacle's outline (negative inside) and the outward
/// normal there.
float surface(const Obstacle& o, glm::vec2 p, glm::vec2& normal);

/// The active, enabled NavObstacles of the world.
void collectObstacles(std::vector<Obstacle>& out);
/// The active, enabled NavAreas of the world; none means the ground has no edge.
void collectAreas(std::vector<Area>& out);

/// Moves p (a disc of radius r) back inside the nearest area when it is inside none;
/// returns the outward normal of the edge it was held at, or zero.
glm::vec2 keepInside(const std::vector<Area>& areas, float r, glm::vec2& p);

}  // namespace nav
}  // namespace engine
