#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGrid.h"
#include "platform/scene/World.h"

namespace engine {
namespace {
constexpr float SEPARATION_MARGIN = 0.05f;  ///< gap agents keep beyond touching
constexpr float HORIZON = 0.5f;             ///< seconds of look-ahead for oncoming bodies
constexpr float MAX_LOOK = 1.5f;            ///< look-ahead distance cap, keeps queries local
constexpr float OBSTACLE_LOOK = 1.0f;       ///< clearance at which walls start to steer
constexpr float PUSH_GAIN = 1.5f;
constexpr float DODGE_GAIN = 1.0f;

struct Body {
  glm::vec2 pos;
  glm::vec2 vel;
  float radius;
  const GameObject* object;
};

struct Obstacle {
  glm::vec2 center;
  bool box;
  float radius;
  glm::vec2 half;
};

struct Walker {
  NavAgent* agent;
  GameObject* object;
  glm::vec2 pos;
  glm::vec2 vel;  ///< result of this step
};

// Kept between steps so that a steady crowd allocates nothing.
struct Scratch {
  std::vector<Body> bodies;
  std::vector<glm::vec2> bodyPoints;
  std::vector<Obstacle> obstacles;
  std::vector<glm::vec4> obstacleRects;
  std::vector<Walker> walkers;
  std::vector<glm::vec2> moves;
  NavGrid bodyGrid, obstacleGrid;
};

glm::vec2 flat(const glm::vec3& v) {
  return {v.x, v.z};
}
float length2(glm::vec2 v) {
  return glm::dot(v, v);
}
glm::vec2 rightOf(glm::vec2 dir) {
  return {dir.y, -dir.x};
}  // forward +Z, right +X

// Signed distance from p to the obstacle's outline and the outward normal there.
float surface(const Obstacle& o, glm::vec2 p, glm::vec2& normal) {
  glm::vec2 q = p - o.center;
  if (!o.box) {
    float d = std::sqrt(length2(q));
    normal = d > 1e-6f ? q / d : glm::vec2(0, 1);
    return d - o.radius;
  }
  glm::vec2 inside = o.half - glm::abs(q);
  if (inside.x >= 0 && inside.y >= 0) {
    // Inside the box: out through the nearest face.
    if (inside.x < inside.y)
      normal = {q.x < 0 ? -1.0f : 1.0f, 0.0f};
    else
      normal = {0.0f, q.y < 0 ? -1.0f : 1.0f};
    return -std::min(inside.x, inside.y);
  }
  glm::vec2 d = q - glm::clamp(q, -o.half, o.half);
  float dist = std::sqrt(length2(d));
  normal = d / dist;
  return dist;
}

glm::vec2 arrival(const NavAgent& a, glm::vec2 p, float dt) {
  if (!a.walking()) return glm::vec2(0.0f);
  glm::vec2 to = flat(a.target()) - p;
  float d = std::sqrt(length2(to));
  if (d <= a.stoppingDistance || d < 1e-5f) return glm::vec2(0.0f);
  // Slow over the last stretch and brake in time, aiming at the target point itself so
  // that the stopping distance is actually reached.
  float slow = std::max(a.radius, a.stoppingDistance);
  float s = a.speed * std::min(1.0f, d / slow);
  s = std::min(s, std::sqrt(2 * std::max(a.acceleration, 0.0f) * d));
  s = std::min(s, d / dt);
  return to / d * std::max(s, 0.0f);
}

void collect(Scratch& s) {
  World& world = World::get();
  s.bodies.clear();
  s.bodyPoints.clear();
  for (Component* c : world.findComponents(NavController::staticType())) {
    if (!c->isActiveAndEnabled()) continue;
    glm::vec2 vel(0.0f);
    if (auto* a = c->getComponent<NavAgent>(); a && a->isActiveAndEnabled())
      vel = flat(a->velocity());
    s.bodies.push_back(
        {flat(c->position()), vel, static_cast<NavController*>(c)->radius, &c->gameObject()});
    s.bodyPoints.push_back(s.bodies.back().pos);
  }
  s.obstacles.clear();
  for (Component* c : world.findComponents(NavObstacle::staticType())) {
    if (!c->isActiveAndEnabled()) continue;
    auto* o = static_cast<NavObstacle*>(c);
    s.obstacles.push_back({flat(c->position()), o->box, o->radius, glm::abs(o->halfSize)});
  }
  s.walkers.clear();
  for (Component* c : world.findComponents(NavAgent::staticType())) {
    if (!c->isActiveAndEnabled()) continue;
    s.walkers.push_back({static_cast<NavAgent*>(c), &c->gameObject(), flat(c->position()), {}});
  }
}

// The direction two bodies standing on the same spot part along: opposite for the two.
glm::vec2 partingDirection(const GameObject* self, const GameObject* other) {
  const GameObject* lo = std::min(self, other, std::less<>());
  auto seed = static_cast<float>(lo->handleId().index % 360) * 0.0174533f;
  glm::vec2 d(std::cos(seed), std::sin(seed));
  return self == lo ? d : -d;
}

// Which way round an obstacle: the way the walk already leans, unless it heads almost
// straight in; then the side of the obstacle the agent is on (the nearer end of a box's
// face), so that it does not waver on a flat face; dead centre goes right.
bool aroundLeft(glm::vec2 right, glm::vec2 want, glm::vec2 fromCenter) {
  float byWalk = glm::dot(right, want) / std::max(std::sqrt(length2(want)), 1e-6f);
  float byPlace = glm::dot(right, fromCenter);
  if (std::abs(byWalk) > 0.3f) return byWalk < 0;
  if (std::abs(byPlace) > 1e-3f) return byPlace < 0;
  return byWalk < -1e-3f;
}

struct Steering {
  glm::vec2 velocity;
  glm::vec2 correction;
};

Steering steer(const Scratch& s, const Walker& w, float maxBodyRadius, float maxBodySpeed,
               float dt) {
  const NavAgent& a = *w.agent;
  float r = std::max(a.radius, 0.0f);
  float maxSpeed = std::max(a.speed, 0.0f);
  glm::vec2 desired = arrival(a, w.pos, dt);
  glm::vec2 push(0.0f), dodge(0.0f), correction(0.0f);
  float look = std::min(MAX_LOOK, (std::sqrt(length2(desired)) + maxBodySpeed) * HORIZON);
  float reach = r + maxBodyRadius + std::max(SEPARATION_MARGIN, look);

  float reach2 = reach * reach;
  s.bodyGrid.forEachNear(w.pos, reach, [&](int j) {
    const Body& b = s.bodies[j];
    glm::vec2 d = w.pos - b.pos;
    float dist2 = length2(d);
    if (dist2 > reach2 || b.object == w.object) return;
    float keep = r + b.radius + SEPARATION_MARGIN;
    float keep2 = keep * keep;
    if (dist2 < keep2) {
      float dist = std::sqrt(dist2);
      glm::vec2 n = dist > 1e-4f ? d / dist : partingDirection(w.object, b.object);
      push += n * ((keep - dist) / keep);
      // Each of two overlapping agents takes back half of the overlap.
      float overlap = r + b.radius - dist;
      if (overlap > 0) correction += n * (overlap * 0.5f);
    }
    // Anticipation: where the two will be closest if this one walks as it wants to.
    glm::vec2 rel = desired - b.vel;
    float closing = -glm::dot(d, rel);
    if (closing <= 0) return;  // already drawing apart
    float rel2 = length2(rel);
    if (closing >= HORIZON * rel2) return;  // closest approach beyond the horizon
    float tca = closing / rel2;
    glm::vec2 closest = d + rel * tca;
    float cl2 = length2(closest);
    if (cl2 >= keep2) return;
    float cl = std::sqrt(cl2);
    // Dead ahead: both keep to their right, so two walking into each other pass.
    glm::vec2 dir = cl > 1e-3f ? closest / cl : rightOf(rel / std::sqrt(rel2));
    dodge += dir * ((1 - cl / keep) * (1 - tca / HORIZON));
  });

  if (length2(dodge) > 1) dodge = glm::normalize(dodge);
  glm::vec2 want = desired + dodge * (maxSpeed * DODGE_GAIN) + push * (maxSpeed * PUSH_GAIN);

  // Walls ahead turn the part of the walk that heads into them along their outline; the
  // walk keeps its pace while it turns.
  float wallLook = r + OBSTACLE_LOOK;
  float pace = std::sqrt(length2(want));
  s.obstacleGrid.forEachNear(w.pos, 0.0f, [&](int k) {
    glm::vec2 n;
    float clear = surface(s.obstacles[k], w.pos, n) - r;
    if (clear >= wallLook) return;
    float into = glm::dot(want, n);
    if (into >= 0) return;
    glm::vec2 t = rightOf(n);
    if (aroundLeft(t, want, w.pos - s.obstacles[k].center)) t = -t;
    float weight = std::clamp(1 - clear / wallLook, 0.0f, 1.0f);
    want += weight * -into * (n + t);
    float now = std::sqrt(length2(want));
    if (now > 1e-6f) want *= pace / now;
  });

  float want2 = length2(want);
  if (want2 > maxSpeed * maxSpeed) want *= maxSpeed / std::sqrt(want2);
  glm::vec2 current = flat(a.velocity());
  glm::vec2 change = want - current;
  float maxChange = std::max(a.acceleration, 0.0f) * dt;
  float change2 = length2(change);
  if (change2 > maxChange * maxChange) change *= maxChange / std::sqrt(change2);
  float limit = r * 0.5f;
  if (length2(correction) > limit * limit) correction = glm::normalize(correction) * limit;
  return {current + change, correction};
}

// Static obstacles are hard: a step that would end inside one is pushed back out.
void keepOutOfObstacles(const Scratch& s, float r, glm::vec2& pos, glm::vec2& vel) {
  s.obstacleGrid.forEachNear(pos, 0.0f, [&](int k) {
    glm::vec2 n;
    float sd = surface(s.obstacles[k], pos, n);
    if (sd >= r) return;
    pos += n * (r - sd);
    float into = glm::dot(vel, n);
    if (into < 0) vel -= n * into;
  });
}

void face(GameObject& o, glm::vec2 vel, const NavAgent& a, float dt) {
  float speed2 = length2(vel);
  float minSpeed = std::max(0.05f * a.speed, 0.01f);
  if (speed2 < minSpeed * minSpeed) return;  // pushes and settling do not turn the unit
  float goal = std::atan2(vel.x, vel.y);
  glm::vec3 f = o.forward();
  float now = std::atan2(f.x, f.z);
  float turn = std::remainder(goal - now, 6.28318530718f);
  float maxTurn = glm::radians(a.angularSpeed) * dt;
  if (a.angularSpeed > 0 && std::abs(turn) > maxTurn) turn = turn < 0 ? -maxTurn : maxTurn;
  o.setRotation(glm::angleAxis(now + turn, glm::vec3(0, 1, 0)));
}

bool registered = [] {
  World::registerSystem(FrameSlot::Avoidance, "navigation", [](float dt) { NavSystem::step(dt); });
  return true;
}();
}  // namespace

void NavSystem::step(float dt) {
  if (dt <= 0) return;
  static Scratch s;
  collect(s);
  if (s.walkers.empty()) return;

  float maxRadius = 0, maxBodyRadius = 0, maxBodySpeed = 0;
  glm::vec2 lo = s.walkers.front().pos, hi = lo;
  for (const Walker& w : s.walkers) {
    maxRadius = std::max(maxRadius, w.agent->radius);
    lo = glm::min(lo, w.pos);
    hi = glm::max(hi, w.pos);
  }
  for (const Body& b : s.bodies) {
    maxBodyRadius = std::max(maxBodyRadius, b.radius);
    maxBodySpeed = std::max(maxBodySpeed, std::sqrt(length2(b.vel)));
    lo = glm::min(lo, b.pos);
    hi = glm::max(hi, b.pos);
  }
  maxRadius = std::max(maxRadius, maxBodyRadius);
  float cell = std::max(2 * maxRadius, 0.25f);
  s.bodyGrid.layOut(lo, hi, cell);
  s.obstacleGrid.layOut(lo, hi, cell);
  s.bodyGrid.fillPoints(s.bodyPoints);
  s.obstacleRects.clear();
  float inflate = maxRadius + OBSTACLE_LOOK;
  for (const Obstacle& o : s.obstacles) {
    glm::vec2 half = o.box ? o.half : glm::vec2(o.radius);
    half += inflate;
    s.obstacleRects.emplace_back(o.center - half, o.center + half);
  }
  s.obstacleGrid.fillRects(s.obstacleRects);

  // Every agent steers from the same snapshot, then all move: the result does not depend
  // on the order of the agents.
  std::vector<glm::vec2>& moves = s.moves;
  moves.resize(s.walkers.size());
  for (std::size_t i = 0; i < s.walkers.size(); ++i) {
    Walker& w = s.walkers[i];
    Steering st = steer(s, w, maxBodyRadius, maxBodySpeed, dt);
    glm::vec2 pos = w.pos + st.velocity * dt + st.correction;
    glm::vec2 vel = st.velocity;
    keepOutOfObstacles(s, std::max(w.agent->radius, 0.0f), pos, vel);
    w.vel = vel;
    moves[i] = pos;
  }
  for (std::size_t i = 0; i < s.walkers.size(); ++i) {
    Walker& w = s.walkers[i];
    w.agent->setVelocity(glm::vec3(w.vel.x, 0.0f, w.vel.y));
    glm::vec3 p = w.object->position();
    w.object->setPosition(glm::vec3(moves[i].x, p.y, moves[i].y));
    if (w.agent->turnToMove) face(*w.object, w.vel, *w.agent, dt);
  }
}

}  // namespace engine
