#pragma once
// The ground-plane shapes that the navigation step and the move query both test against:
// static obstacles (circles and boxes that turn with their object), unit bodies, and the
// walkable area. Internal to platform/nav.
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Component;
class GameObject;
class NavObstacle;

namespace nav {

/// Largest magnitude, world units, of any ground coordinate or size the navigation takes
/// in; far beyond any scene, near enough that the grid's cell counts and float steps hold.
constexpr float WORLD_BOUND = 1e6f;

/// Whether a value (each coordinate of a point) is finite and within WORLD_BOUND.
[[nodiscard]] inline bool inWorld(float v) {
  return std::abs(v) <= WORLD_BOUND;  // false for NaN too
}
[[nodiscard]] inline bool inWorld(glm::vec2 p) {
  return inWorld(p.x) && inWorld(p.y);
}
[[nodiscard]] inline bool inWorld(glm::vec3 p) {
  return inWorld(p.x) && inWorld(p.y) && inWorld(p.z);
}

/// Logs, once for the life of its object, that the navigation leaves the component out
/// because `what` is not a finite value within the world's bounds.
void reportSkipped(const Component& c, const char* what);
/// The same for the move query of an object (sharing the once).
void reportSkipped(const GameObject& o, const char* what);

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

/// The obstacle's shape where it stands now; null, or what of it is out of bounds (the
/// obstacle then counts for nothing).
const char* obstacleOf(const NavObstacle& o, Obstacle& out);
/// The active, enabled NavObstacles of the world whose place and size are in bounds.
void collectObstacles(std::vector<Obstacle>& out);
/// The active, enabled NavAreas of the world whose place and size are in bounds; none
/// means the ground has no edge.
void collectAreas(std::vector<Area>& out);

/// Moves p (a disc of radius r) back inside the nearest area when it is inside none;
/// returns the outward normal of the edge it was held at, or zero.
glm::vec2 keepInside(const std::vector<Area>& areas, float r, glm::vec2& p);

}  // namespace nav
}  // namespace engine
