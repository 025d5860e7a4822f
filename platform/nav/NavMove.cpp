#include "platform/nav/NavMove.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavShapes.h"
#include "platform/scene/World.h"

namespace engine {
namespace {
using nav::flat;
using nav::length2;

constexpr int MAX_SUBSTEPS = 32;      ///< a long frame's step is cut into this many at most
constexpr int PUSH_ROUNDS = 4;        ///< rounds of pushing out of blockers per substep
constexpr float STUCK_DEPTH = 0.01f;  ///< still this deep in a blocker: the substep is refused

// A body below the moving unit (its mount's head), which moves with it.
struct Carried {
  glm::vec2 offset;  ///< from the unit's place
  float radius;
};

struct Blockers {
  std::vector<nav::Obstacle> shapes;  ///< obstacles and unit bodies alike
  std::vector<nav::Area> areas;
  std::vector<Carried> carried;
};

// Whether `o` is below `self`.
bool carriedBy(const GameObject& o, const GameObject* self) {
  for (const GameObject* up = o.parent(); up; up = up->parent()) {
    if (up == self) return true;
  }
  return false;
}

void gather(const GameObject* self, Blockers& b) {
  nav::collectObstacles(b.shapes);
  nav::collectAreas(b.areas);
  b.carried.clear();
  const glm::vec2 at = self ? flat(self->position()) : glm::vec2(0.0f);
  World::get().forEachComponent(NavController::staticType(), [&](Component* c) {
    if (!c->isActiveAndEnabled() || &c->gameObject() == self) return;
    if (self && carriedBy(c->gameObject(), self)) {
      glm::vec2 offset = flat(c->position()) - at;
      float radius = static_cast<NavController*>(c)->radius;
      if (nav::inWorld(offset) && nav::inWorld(radius)) b.carried.push_back({offset, radius});
      return;
    }
    if (static_cast<NavController*>(c)->givesWay) return;
    nav::Obstacle body;
    body.center = flat(c->position());
    body.radius = std::max(static_cast<NavController*>(c)->radius, 0.0f);
    if (!nav::inWorld(body.center) || !nav::inWorld(body.radius)) {
      nav::reportSkipped(*c, nav::inWorld(body.center) ? "radius" : "its position");
      return;
    }
    b.shapes.push_back(body);
  });
}

// Pushes the disc of radius r at p + offset out of every blocker it overlaps, moving p with
// it; returns the deepest overlap it met.
float pushDisc(const Blockers& b, float r, glm::vec2 offset, glm::vec2& p) {
  float deepest = 0;
  glm::vec2 q = p + offset;
  for (const nav::Obstacle& o : b.shapes) {
    glm::vec2 n;
    float sd = nav::surface(o, q, n);
    if (sd >= r) continue;
    q += n * (r - sd);
    deepest = std::max(deepest, r - sd);
  }
  nav::keepInside(b.areas, r, q);
  p = q - offset;
  return deepest;
}

float overlap(const Blockers& b, float r, glm::vec2 q) {
  float left = 0;
  for (const nav::Obstacle& o : b.shapes) {
    glm::vec2 n;
    left = std::max(left, r - nav::surface(o, q, n));
  }
  return left;
}

// Pushes p out of every blocker that its disc, or a disc it carries, overlaps; returns the
// deepest overlap left.
float pushOut(const Blockers& b, float r, glm::vec2& p) {
  for (int round = 0; round < PUSH_ROUNDS; ++round) {
    float deepest = pushDisc(b, r, glm::vec2(0.0f), p);
    for (const Carried& c : b.carried)
      deepest = std::max(deepest, pushDisc(b, c.radius, c.offset, p));
    if (deepest == 0) break;
  }
  // What a last round would still find: corners that the rounds pushed back and forth.
  float left = overlap(b, r, p);
  for (const Carried& c : b.carried) left = std::max(left, overlap(b, c.radius, p + c.offset));
  return left;
}
}  // namespace

glm::vec3 navMove(const GameObject* self, glm::vec3 from, glm::vec3 to, float radius) {
  // A step from or to nowhere, or by a body of no sensible size, stays where it is.
  if (!nav::inWorld(from) || !nav::inWorld(to) || !nav::inWorld(radius)) {
    if (self) {
      nav::reportSkipped(*self, !nav::inWorld(from) ? "where it sets out from"
                                : !nav::inWorld(to) ? "where it heads"
                                                    : "its radius");
    }
    return from;
  }
  static Blockers b;  // reused: the hero asks once a frame
  gather(self, b);
  float r = std::max(radius, 0.0f);
  glm::vec2 p = flat(from);
  glm::vec2 delta = flat(to) - p;
  float len = std::sqrt(length2(delta));
  // Substeps shorter than half a body, so that a long frame cannot jump a thin blocker.
  float piece = std::max(0.5f * r, 0.05f);
  int steps = std::clamp(static_cast<int>(std::ceil(len / piece)), 1, MAX_SUBSTEPS);
  glm::vec2 step = delta / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    glm::vec2 next = p + step;
    if (pushOut(b, r, next) > STUCK_DEPTH) break;  // wedged: stay where the last step ended
    p = next;
  }
  return {p.x, to.y, p.y};
}

float navBodyRadius(const GameObject& o) {
  if (auto* c = o.getComponent<NavController>()) return c->radius;
  if (auto* a = o.getComponent<NavAgent>()) return a->radius;
  return 0.0f;
}

}  // namespace engine
