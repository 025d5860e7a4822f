/*
 * Turns components into plain ground-plane shapes, measures how far a point is from an obstacle,
 * and holds a disc on the walkable ground. obstacleOf names what is out of bounds, and the collect
 * functions report such a component and leave it out, so surface and keepInside work on bounded
 * places and non-negative box extents. Both kinds of report share one set of objects, which is not
 * cleared.
 */
#include "platform/nav/NavShapes.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/World.h"

namespace engine::nav {

glm::vec2 Obstacle::reach() const {
  if (!box) return glm::vec2(radius);
  glm::vec2 a = glm::abs(axis);
  // Each box axis adds its share to each world axis: half (2, 1) after a quarter turn, axis (0,
  // 1), reaches (1, 2).
  return {a.x * half.x + a.y * half.y, a.y * half.x + a.x * half.y};
}

float surface(const Obstacle& o, glm::vec2 p, glm::vec2& normal) {
  glm::vec2 d = p - o.center;
  if (!o.box) {
    float dist = std::sqrt(length2(d));
    normal = dist > 1e-6f ? d / dist : glm::vec2(0, 1);
    return dist - o.radius;
  }
  glm::vec2 ax = o.axis, az(-o.axis.y, o.axis.x);
  glm::vec2 q(glm::dot(d, ax), glm::dot(d, az));
  glm::vec2 local;
  float sd;
  glm::vec2 inside = o.half - glm::abs(q);
  if (inside.x >= 0 && inside.y >= 0) {
    // Inside the box: out through the nearest face.
    if (inside.x < inside.y)
      local = {q.x < 0 ? -1.0f : 1.0f, 0.0f};
    else
      local = {0.0f, q.y < 0 ? -1.0f : 1.0f};
    sd = -std::min(inside.x, inside.y);
  } else {
    // The outline counts as inside, so the offset here is not zero when sd divides it. For half
    // (2, 1) and q (5, 5), out is (3, 4), sd is 5 and local is (0.6, 0.8).
    glm::vec2 out = q - glm::clamp(q, -o.half, o.half);
    sd = std::sqrt(length2(out));
    local = out / sd;
  }
  normal = ax * local.x + az * local.y;
  return sd;
}

namespace {
// Keyed by the object's slot and generation: a newcomer in a reused slot is reported afresh.
bool firstReport(HandleTable::Id id) {
  static std::set<std::pair<uint32_t, uint32_t>> reported;
  return reported.insert({id.index, id.generation}).second;
}
std::string boundsText() {
  // Cast to a whole number, as std::to_string would print a float with six decimals.
  return " is not a finite value within " + std::to_string(static_cast<long>(WORLD_BOUND)) +
         " world units";
}
}  // namespace

void reportSkipped(const Component& c, const char* what) {
  // Once for the object: an agent and its body are left out together.
  if (!firstReport(c.gameObject().handleId())) return;
  Log::error("navigation leaves out " + c.type().name + " on " + c.gameObject().path() + ": " +
             what + boundsText());
}

void reportSkipped(const GameObject& o, const char* what) {
  if (!firstReport(o.handleId())) return;
  Log::error("the move query keeps " + o.path() + " where it is: " + what + boundsText());
}

const char* obstacleOf(const NavObstacle& o, Obstacle& out) {
  const NavObstacle::Placement& placed = o.placement();
  glm::vec3 at = placed.position;
  if (!inWorld(at)) return "its position";
  // Only the size that the shape uses is tested, so a circle's halfSize cannot rule it out.
  if (!inWorld(o.box ? o.halfSize : glm::vec2(o.radius))) return o.box ? "halfSize" : "radius";
  // A circle gets a fixed axis, so turning its object does not make its shape compare as changed.
  out = {flat(at), o.box, o.radius, glm::abs(o.halfSize),
         o.box ? placed.axis : glm::vec2(1.0f, 0.0f)};
  return nullptr;
}

void collectObstacles(std::vector<Obstacle>& out) {
  out.clear();
  World::get().forEachComponent(NavObstacle::staticType(), [&](Component* c) {
    if (!c->isActiveAndEnabled()) return;
    Obstacle shape;
    if (const char* bad = obstacleOf(*static_cast<NavObstacle*>(c), shape)) {
      reportSkipped(*c, bad);
      return;
    }
    out.push_back(shape);
  });
}

// When every area is skipped the list is empty, which keepInside takes as ground without an edge.
void collectAreas(std::vector<Area>& out) {
  out.clear();
  World::get().forEachComponent(NavArea::staticType(), [&](Component* c) {
    if (!c->isActiveAndEnabled()) return;
    glm::vec2 half = static_cast<NavArea*>(c)->halfSize;
    glm::vec3 at = c->position();
    if (!inWorld(at) || !inWorld(half)) {
      reportSkipped(*c, inWorld(half) ? "its position" : "halfSize");
      return;
    }
    out.push_back({flat(at), glm::abs(half)});
  });
}

glm::vec2 keepInside(const std::vector<Area>& areas, float r, glm::vec2& p) {
  if (areas.empty()) return glm::vec2(0.0f);
  glm::vec2 best = p;
  float bestDist2 = -1;
  for (const Area& a : areas) {
    // A unit narrower than its area keeps its whole body on it; a wider one its centre.
    glm::vec2 half = glm::max(a.half - r, glm::vec2(0.0f));
    // For a centre at 0, half extents of 10 and r 0.5, a point at (12, 0) is held at (9.5, 0) and
    // the normal is (1, 0).
    glm::vec2 held = glm::clamp(p, a.center - half, a.center + half);
    float d2 = length2(held - p);
    if (d2 == 0) return glm::vec2(0.0f);
    if (bestDist2 < 0 || d2 < bestDist2) {
      bestDist2 = d2;
      best = held;
    }
  }
  // bestDist2 is above zero here, since a point already inside some area has returned earlier.
  // Past a corner the normal is diagonal.
  glm::vec2 n = (p - best) / std::sqrt(bestDist2);
  p = best;
  return n;
}

}  // namespace engine::nav
