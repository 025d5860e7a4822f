#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>

#include "platform/jobs/Workers.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavDodge.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavShapes.h"
#include "platform/scene/GameMath.h"
#include "platform/scene/SameBits.h"
#include "platform/scene/World.h"

namespace engine {
namespace {
using nav::Area;
using nav::flat;
using nav::length2;
using nav::Line;
using nav::Obstacle;

constexpr float TIME_HORIZON = 1.0f;     ///< seconds of look-ahead against other units
constexpr float WALL_HORIZON = 0.25f;    ///< seconds of look-ahead against static obstacles
constexpr float OBSTACLE_LOOK = 1.0f;    ///< clearance at which walls start to steer
constexpr float MAX_LOOK = 1.5f;         ///< look-ahead distance cap, keeps queries local
constexpr int MAX_NEIGHBOURS = 10;       ///< nearest units an agent dodges at once
constexpr float FOLLOW = 1.0f;           ///< how much of a leaning unit ahead is followed
constexpr float KEEP_RIGHT = 0.8f;       ///< sideways lean against oncoming walkers
constexpr float YIELD_REACH = 1.0f;      ///< a walker this near a resting unit moves it aside
constexpr float WAY_SHARE = 0.1f;        ///< a walker's part of the dodge with a unit at rest
constexpr float REST_SLACK = 0.1f;       ///< a resting unit this near its place stands
constexpr float CONTACT_SLACK = 0.15f;   ///< a gap this small still counts as touching
constexpr std::size_t STEER_SLICE = 32;  ///< agents a worker steers at a time

struct Body {
  glm::vec2 pos;
  glm::vec2 vel;
  glm::vec2 target;
  float radius;
  const GameObject* object;
  bool dodges;   ///< an agent on its way, which dodges its share
  bool resting;  ///< an agent settled at its target
};

struct Walker {
  NavAgent* agent;
  GameObject* object;
  glm::vec3 at;         ///< its object's world position when the step began
  std::uint64_t stamp;  ///< its object's transform stamp then
  glm::vec2 pos;
  glm::vec2 velocity;  ///< its agent's velocity when the step began
  bool turns;          ///< its agent turns it to face the walk
  bool agentAbove;     ///< an agent's object above it, which may move it in this step
  bool forwardKnown;   ///< its facing was read with its place (see turnEarly)
  glm::vec3 forward;
  // Results of this step.
  glm::vec2 vel;
  bool rest;
  bool writes;  ///< its object is moved
  bool stayed;  ///< to where it stood
  enum class Turn : std::uint8_t { UNKNOWN, NONE, TO } turn;
  glm::quat turnTo;
  enum class Rest : std::uint8_t { KEEP, SETTLE, LEAVE } restChange;
};

struct Near {
  float dist2;
  int body;
};

struct GridKey {
  glm::vec2 lo{0.0f}, hi{0.0f};
  float cell = -1;
  float inflate = 0;
  bool operator==(const GridKey&) const = default;
};

bool sameObstacle(const Obstacle& a, const Obstacle& b) {
  return a.center == b.center && a.box == b.box && a.radius == b.radius && a.half == b.half &&
         a.axis == b.axis;
}

bool sameObstacles(const std::vector<Obstacle>& a, const std::vector<Obstacle>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameObstacle);
}

// Who takes part, kept while nothing anywhere is added, destroyed, switched on or off: most
// frames change none of it, and finding each body's agent on its object is a look-up per
// body. In the order of the world's lists, as the results depend on it.
struct Members {
  bool known = false;
  std::uint64_t version = 0;
  struct Body {
    NavController* body;
    NavAgent* agent;  ///< its active, enabled agent, or null
    int agentIndex;   ///< that agent's place in `agents`, or -1
  };
  std::vector<Body> bodies;
  std::vector<NavAgent*> agents;
  std::vector<NavObstacle*> obstacles;
  std::vector<NavArea*> areas;
  std::unordered_map<const NavAgent*, int> agentIndex;
};

// What a step found of an agent while it read the agent's body: the same object, so the
// same place, and the same checks; the agents' own pass takes them over.
struct AgentRead {
  bool known = false;
  const char* bad = nullptr;  ///< what makes it unusable, or null
  glm::vec3 at{0.0f};
};

// What the obstacles were made from last step: while every one keeps its transform and its
// fields, the shapes are those of last step, without working out each again.
struct ObstacleSource {
  std::uint64_t stamp;
  bool box;
  std::uint32_t radius;
  glm::u32vec2 half;
  bool operator==(const ObstacleSource&) const = default;
};

// What an agent's steering reads of it, bit for bit.
struct WalkerInput {
  const NavAgent* agent;
  glm::vec2 pos, target, velocity, restPoint;
  float radius, speed, acceleration, stoppingDistance;
  bool walking, resting;
};

// What steering gave an agent.
struct Outcome {
  glm::vec2 velocity, move;
  bool rest;
};

// The last step's inputs and what steering made of them, kept while nothing is switched:
// a scene at rest steers every agent to where it stands, frame after frame, and a step
// that reads the same bits as the last one comes to the same outcome.
struct LastStep {
  bool kept = false;
  bool calm = false;         ///< this step: nothing switched, no obstacle changed, the same dt
  bool whole = false;        ///< every member body, agent and area was usable
  std::uint64_t writes = 0;  ///< GameObject::transformWrites() through the step, 0 if it moved
                             ///< anything
  std::uint64_t version = 0;
  float dt = 0;
  std::vector<Body> bodies;
  std::vector<Area> areas;
  std::vector<WalkerInput> walkers, walkersNow;
  std::vector<Outcome> outcomes;
};

// What one agent's steering works in: each lane of the workers has its own.
struct SteerSpace {
  std::vector<Near> near, inReach;
  std::array<Near, MAX_NEIGHBOURS> nearest;
  std::vector<Line> lines, projected;
};

// Kept between steps so that a steady crowd allocates nothing.
struct Scratch {
  LastStep last;
  Members members;
  std::vector<AgentRead> agentReads;  ///< per member agent, this step
  std::vector<ObstacleSource> obstacleSources;
  bool obstaclesKnown = false;
  std::vector<Body> bodies;
  std::vector<glm::vec2> bodyPoints;
  // The same in the body grid's cell order: neighbours are read front to back.
  std::vector<Body> slotBodies;
  std::vector<glm::vec2> slotPoints;
  std::vector<Obstacle> obstacles;
  std::vector<glm::vec4> obstacleRects;
  std::vector<Area> areas;
  std::vector<Walker> walkers;
  std::vector<glm::vec2> moves;
  std::vector<SteerSpace> lanes;  ///< one per worker lane
  NavGrid bodyGrid, obstacleGrid;
  // What the grids were last filled from: a crowd at rest, or the static obstacles under
  // units that stay within the same bounds, give the same buckets, so they are not sorted
  // again. Kept bit for bit, as any change of a bucket's content or order would show.
  GridKey bodyKey, obstacleKey;
  std::vector<glm::vec2> filledPoints;
  std::vector<Obstacle> filledObstacles;
};

glm::vec2 rightOf(glm::vec2 dir) {
  return {dir.y, -dir.x};
}  // forward +Z, right +X

glm::vec2 arrival(const NavAgent& a, glm::vec3 goal, glm::vec2 p, float dt) {
  glm::vec2 to = flat(goal) - p;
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

// Below this speed, squared, a unit does not turn to face its walk.
float turnSpeed2(const NavAgent& a) {
  float minSpeed = std::max(0.05f * a.speed, 0.01f);
  return minSpeed * minSpeed;
}

// What makes an agent or a body unusable, or null: a value out of the world's bounds would
// spread NaN or an endless cell count through every unit near it.
const char* unusable(const NavAgent& a, glm::vec3 position) {
  if (!nav::inWorld(position)) return "its position";
  if (!nav::inWorld(a.target())) return "its target";
  if (!nav::inWorld(a.velocity())) return "its velocity";
  if (!nav::inWorld(a.radius)) return "radius";
  if (!nav::inWorld(a.speed)) return "speed";
  if (!nav::inWorld(a.acceleration)) return "acceleration";
  if (!nav::inWorld(a.stoppingDistance)) return "stoppingDistance";
  if (!nav::inWorld(a.angularSpeed)) return "angularSpeed";
  return nullptr;
}
const char* unusableBody(const NavController& c, glm::vec3 position) {
  if (!nav::inWorld(position)) return "its position";
  if (!nav::inWorld(c.radius)) return "radius";
  return nullptr;
}

template <class T>
void keepActive(std::vector<T*>& into) {
  World::get().forEachObjectOfType<T>([&](T* c) {
    if (c->isActiveAndEnabled()) into.push_back(c);
  });
}

void refresh(Members& m) {
  // Counters only grow, so their sum moves exactly when one of the kinds' activity does.
  const std::uint64_t version = World::activityVersion(NavController::staticType()) +
                                World::activityVersion(NavAgent::staticType()) +
                                World::activityVersion(NavObstacle::staticType()) +
                                World::activityVersion(NavArea::staticType());
  if (m.known && m.version == version) return;
  World& world = World::get();
  m.bodies.clear();
  m.agents.clear();
  m.obstacles.clear();
  m.areas.clear();
  world.forEachComponent(NavController::staticType(), [&](Component* c) {
    if (!c->isActiveAndEnabled()) return;
    auto* a = c->getComponent<NavAgent>();
    m.bodies.push_back(
        {static_cast<NavController*>(c), a && a->isActiveAndEnabled() ? a : nullptr, -1});
  });
  keepActive(m.agents);
  keepActive(m.obstacles);
  keepActive(m.areas);
  m.agentIndex.clear();
  for (std::size_t k = 0; k < m.agents.size(); ++k) {
    m.agentIndex.emplace(m.agents[k], static_cast<int>(k));
  }
  for (Members::Body& b : m.bodies) {
    auto found = b.agent ? m.agentIndex.find(b.agent) : m.agentIndex.end();
    if (found != m.agentIndex.end()) b.agentIndex = found->second;
  }
  m.known = true;
  m.version = version;
}

ObstacleSource fieldsOf(const NavObstacle& o, std::uint64_t stamp) {
  return {stamp, o.box, bitsOf<std::uint32_t>(o.radius), bitsOf<glm::u32vec2>(o.halfSize)};
}
ObstacleSource sourceOf(const NavObstacle& o) {
  return fieldsOf(o, o.gameObject().transformStamp());
}

// Whether the obstacles may differ from last step's; when so, they are made afresh.
// With `placesAsBefore`, no transform has been written since the sources were taken, so
// each one's stamp is as it was and only its fields are compared.
bool sameObstacleSources(const Scratch& s, bool placesAsBefore = false) {
  const std::vector<NavObstacle*>& members = s.members.obstacles;
  bool same = s.obstaclesKnown && s.obstacleSources.size() == members.size();
  for (std::size_t i = 0; same && i < members.size(); ++i) {
    const ObstacleSource& was = s.obstacleSources[i];
    ObstacleSource now = placesAsBefore ? fieldsOf(*members[i], was.stamp) : sourceOf(*members[i]);
    same = now == was;
  }
  return same;
}

bool collectObstacles(Scratch& s) {
  const std::vector<NavObstacle*>& members = s.members.obstacles;
  if (sameObstacleSources(s)) return false;
  s.obstacles.clear();
  s.obstacleSources.clear();
  for (NavObstacle* o : members) {
    s.obstacleSources.push_back(sourceOf(*o));
    Obstacle shape;
    if (const char* bad = nav::obstacleOf(*o, shape)) {
      nav::reportSkipped(*o, bad);
      continue;
    }
    s.obstacles.push_back(shape);
  }
  s.obstaclesKnown = true;
  return true;
}

void collectAreas(const Members& m, std::vector<Area>& out) {
  out.clear();
  for (NavArea* c : m.areas) {
    glm::vec2 half = c->halfSize;
    glm::vec3 at = c->position();
    if (!nav::inWorld(at) || !nav::inWorld(half)) {
      nav::reportSkipped(*c, nav::inWorld(half) ? "its position" : "halfSize");
      continue;
    }
    out.push_back({flat(at), glm::abs(half)});
  }
}

// Reads the facing of one that walks and will most likely turn: its turn is then worked out
// with its steering, on the workers.
void readFacing(Walker& w) {
  w.forwardKnown = w.turns && !w.agentAbove && length2(w.velocity) >= turnSpeed2(*w.agent) / 4;
  if (w.forwardKnown) w.forward = w.object->forward();
}

// Returns whether the obstacles may have changed since the last step.
bool collect(Scratch& s) {
  GameObject::TransformReadPass reading;
  refresh(s.members);
  s.bodies.clear();
  s.bodyPoints.clear();
  s.agentReads.assign(s.members.agents.size(), {});
  for (const Members::Body& m : s.members.bodies) {
    NavController* c = m.body;
    const glm::vec3 at = c->position();
    if (const char* bad = unusableBody(*c, at)) {
      nav::reportSkipped(*c, bad);
      continue;
    }
    Body b{flat(at), glm::vec2(0.0f), glm::vec2(0.0f), c->radius, &c->gameObject(), false, false};
    AgentRead* read =
        m.agentIndex >= 0 ? &s.agentReads[static_cast<std::size_t>(m.agentIndex)] : nullptr;
    if (read) *read = {true, unusable(*m.agent, at), at};
    if (NavAgent* a = m.agent; a && !(read ? read->bad : unusable(*a, at))) {
      b.vel = flat(a->velocity());
      b.target = flat(a->target());
      b.dodges = a->walking() && !a->resting();
      b.resting = a->walking() && a->resting();
    }
    s.bodies.push_back(b);
    s.bodyPoints.push_back(b.pos);
  }
  bool obstaclesMoved = collectObstacles(s);
  collectAreas(s.members, s.areas);
  s.walkers.clear();
  for (std::size_t k = 0; k < s.members.agents.size(); ++k) {
    NavAgent* a = s.members.agents[k];
    AgentRead read = s.agentReads[k];
    if (!read.known) read = {true, unusable(*a, a->position()), a->position()};
    if (read.bad) {
      nav::reportSkipped(*a, read.bad);
      continue;
    }
    glm::vec3 at = read.at;
    GameObject& o = a->gameObject();
    Walker w{};
    w.agent = a;
    w.object = &o;
    w.at = at;
    w.stamp = o.transformStamp();
    w.pos = flat(at);
    w.velocity = flat(a->velocity());
    w.turns = a->turnToMove;
    w.rest = a->resting();
    for (const GameObject* up = o.parent(); up && !w.agentAbove; up = up->parent()) {
      w.agentAbove = up->getComponent<NavAgent>() != nullptr;
    }
    readFacing(w);
    s.walkers.push_back(w);
  }
  return obstaclesMoved;
}

// The direction two bodies standing on the same spot part along: opposite for the two.
glm::vec2 partingDirection(const GameObject* self, const GameObject* other) {
  const GameObject* lo = std::min(self, other, std::less<>());
  auto seed = static_cast<float>(lo->handleId().index % 360) * 0.0174533f;
  glm::vec2 d(math::cos(seed), math::sin(seed));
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

// The nearest MAX_NEIGHBOURS of `in` into `out`, nearest first, by insertion into a short
// sorted list: what a partial selection and a sort give, in fewer steps, except where
// some are equally near; then null when there are more than MAX_NEIGHBOURS, as the
// selection's own way of ordering equals must decide.
Near* nearest(const Near* in, int count, Near* out) {
  int n = 0;
  bool equal = false;
  for (int i = 0; i < count; ++i) {
    const Near c = in[i];
    if (n == MAX_NEIGHBOURS && !(c.dist2 < out[n - 1].dist2)) {
      equal |= c.dist2 == out[n - 1].dist2;
      continue;
    }
    // Full, the farthest falls off the end.
    int k = n < MAX_NEIGHBOURS ? n++ : n - 1;
    for (; k > 0 && c.dist2 < out[k - 1].dist2; --k) out[k] = out[k - 1];
    equal |= k > 0 && out[k - 1].dist2 == c.dist2;
    out[k] = c;
  }
  return equal && count > MAX_NEIGHBOURS ? nullptr : out;
}

struct Steering {
  glm::vec2 velocity;
  glm::vec2 correction;
  bool rest;
};

struct Limits {
  float maxBodyRadius;
};

Steering steer(const Scratch& s, SteerSpace& space, const Walker& w, const Limits& lim, float dt) {
  const NavAgent& a = *w.agent;
  float r = std::max(a.radius, 0.0f);
  float maxSpeed = std::max(a.speed, 0.0f);
  glm::vec2 goal = flat(a.target());
  float toGoal2 = length2(goal - w.pos);
  // A stopped agent stands; a resting one keeps to its place: the walkers go round it, and
  // it steps aside only for one that comes close (shoved far enough, it walks back).
  bool standing = !a.walking() || a.resting();
  bool rest = a.walking() && (a.resting() || toGoal2 <= a.stoppingDistance * a.stoppingDistance);

  // The nearest bodies, and what touching them means: overlap to undo, and a crowd
  // already resting on this agent's own target that holds it where it is.
  // Sized for every body once a step (see NavSystem::step): written without a bounds check.
  Near* near = space.near.data();
  bool touched = false;
  glm::vec2 correction(0.0f);
  float look = standing ? YIELD_REACH : std::min(maxSpeed * TIME_HORIZON, MAX_LOOK);
  float reach = r + lim.maxBodyRadius + std::max(CONTACT_SLACK, look);
  float reach2 = reach * reach;
  glm::vec2 current = flat(a.velocity());
  // What the test for being held below needs of this agent alone, worked out once.
  const bool mayBeHeld = !standing && !rest;
  const glm::vec2 toward = goal - w.pos;
  const float towardLength = mayBeHeld ? std::sqrt(length2(toward)) : 0.0f;
  // Led round the crowd's edge, it gets no nearer.
  const bool ledRound = mayBeHeld && glm::dot(current, toward) < 0.1f * maxSpeed * towardLength;
  // The packed points first, without a branch: about half the candidates are out of
  // reach, and which half is a coin toss for the branch predictor.
  int found = 0;
  {
    const glm::vec2* points = s.slotPoints.data();
    Near* out = space.inReach.data();
    const glm::vec2 at = w.pos;
    s.bodyGrid.forEachSlotRun(at, reach, [&](int begin, int end) {
      // Counted in a local: the count could alias the stores through `out`.
      int n = found;
      for (int j = begin; j < end; ++j) {
        glm::vec2 d = at - points[j];
        float dist2 = length2(d);
        out[n] = {dist2, j};
        n += !(dist2 > reach2);
      }
      found = n;
    });
  }
  int count = 0;
  for (int i = 0; i < found; ++i) {
    const Near& candidate = space.inReach[static_cast<std::size_t>(i)];
    int j = candidate.body;
    glm::vec2 d = w.pos - s.slotPoints[static_cast<std::size_t>(j)];
    float dist2 = candidate.dist2;
    const Body& b = s.slotBodies[static_cast<std::size_t>(j)];
    if (b.object == w.object) continue;
    float touch = r + b.radius;
    if (dist2 < touch * touch) {
      float dist = std::sqrt(dist2);
      glm::vec2 n = dist > 1e-4f ? d / dist : partingDirection(w.object, b.object);
      // Each of two overlapping units takes back half of the overlap.
      correction += n * ((touch - dist) * 0.5f);
    }
    if (mayBeHeld && !rest && (b.dodges || b.resting)) {
      // Held against a unit on the same target: within a body's width of the target (two
      // reaching it together, or the last one into the middle of a crowd), or by one that
      // rests nearer the target.
      float contact = touch + CONTACT_SLACK;
      bool shares = length2(b.target - goal) < touch * touch;
      if (shares && dist2 < contact * contact) {
        // The resting one must stand between this one and the target, or the crowd would
        // settle in a loose shell; walking round it finds a closer place first.
        auto between = [&] {
          return ledRound || glm::dot(-d, toward) > 0.5f * std::sqrt(dist2) * towardLength;
        };
        bool held =
            toGoal2 < touch * touch || (b.resting && between() && length2(goal - b.pos) < toGoal2);
        if (held) rest = true;
      }
    }
    if (!a.walking()) continue;
    // Without branches: which candidates touch or draw apart is as good as random.
    touched |= b.dodges && dist2 < (touch + YIELD_REACH) * (touch + YIELD_REACH);
    // Two drawing apart and not touching leave each other's way open.
    float clear = touch + CONTACT_SLACK;
    bool apart = dist2 > clear * clear && glm::dot(d, current - b.vel) > 0;
    near[count] = {dist2, j};
    count += !apart;
  }
  // The nearest first: the linear program meets the most pressing half-planes first.
  auto nearer = [](const Near& x, const Near& y) { return x.dist2 < y.dist2; };
  if (Near* kept = nearest(near, count, space.nearest.data())) {
    near = kept;
    count = std::min(count, MAX_NEIGHBOURS);
  } else {
    std::nth_element(near, near + (MAX_NEIGHBOURS - 1), near + count, nearer);
    count = MAX_NEIGHBOURS;
    std::sort(near, near + count, nearer);
  }
  float limit = r * 0.5f;
  if (length2(correction) > limit * limit) correction = glm::normalize(correction) * limit;
  if (!a.walking()) return {glm::vec2(0.0f), correction, false};
  // At rest, it steps aside only for a walker close by, and then back to its place.
  bool inPlace = length2(flat(a.restPoint()) - w.pos) < REST_SLACK * REST_SLACK;
  if (rest && !(a.resting() && (touched || !inPlace))) return {glm::vec2(0.0f), correction, rest};

  glm::vec2 want(0.0f);
  if (!rest)
    want = arrival(a, a.target(), w.pos, dt);
  else if (!inPlace)
    want = arrival(a, a.restPoint(), w.pos, dt);

  // Walls and standing units ahead turn the part of the walk that heads into them along
  // their outline; the walk keeps its pace while it turns. The walls' half-planes come
  // first and are never bent.
  std::vector<Line>& lines = space.lines;
  lines.clear();
  float wallLook = r + OBSTACLE_LOOK;
  float pace = std::sqrt(length2(want));
  auto turnAlong = [&](glm::vec2 n, float clear, glm::vec2 fromCenter) {
    float into = glm::dot(want, n);
    if (into >= 0) return;
    glm::vec2 t = rightOf(n);
    if (aroundLeft(t, want, fromCenter)) t = -t;
    float weight = std::clamp(1 - clear / wallLook, 0.0f, 1.0f);
    want += weight * -into * (n + t);
    float now = std::sqrt(length2(want));
    if (now > 1e-6f) want *= pace / now;
  };
  s.obstacleGrid.forEachNear(w.pos, 0.0f, [&](int k) {
    const Obstacle& o = s.obstacles[static_cast<std::size_t>(k)];
    glm::vec2 n;
    float clear = nav::surface(o, w.pos, n) - r;
    if (clear >= wallLook) return;
    lines.push_back(nav::wall(n, clear, WALL_HORIZON));
    turnAlong(n, clear, w.pos - o.center);
  });
  if (!rest) {
    for (int k = 0; k < count; ++k) {
      const Body& b =
          s.slotBodies[static_cast<std::size_t>(near[static_cast<std::size_t>(k)].body)];
      if (b.dodges || b.resting) continue;
      // A unit that never dodges would hold a walk aimed straight at it for ever.
      glm::vec2 d = w.pos - b.pos;
      float dist = std::sqrt(near[static_cast<std::size_t>(k)].dist2);
      if (dist < 1e-4f) continue;
      float clear = dist - r - b.radius;
      if (clear < wallLook) turnAlong(d / dist, clear, d);
    }
  }
  std::size_t hard = lines.size();
  // Oncoming walkers: lean to the right, so that two streams meeting head on fall into
  // lanes instead of pressing into a wall.
  float wantSpeed = std::sqrt(length2(want));
  if (wantSpeed > 1e-4f) {
    glm::vec2 dir = want / wantSpeed;
    float oncoming = 0;
    for (int k = 0; k < count; ++k) {
      const Body& b =
          s.slotBodies[static_cast<std::size_t>(near[static_cast<std::size_t>(k)].body)];
      glm::vec2 ahead = b.pos - w.pos;
      if (!b.dodges || glm::dot(ahead, dir) <= 0) continue;
      float head = -glm::dot(b.vel, dir) / std::max(maxSpeed, 1e-4f);
      // A unit ahead going the same way and already leaning passes the lean back, so a
      // whole column moves aside rather than only its front.
      float follow =
          head < 0 ? FOLLOW * glm::dot(b.vel, rightOf(dir)) / std::max(maxSpeed, 1e-4f) : 0.0f;
      oncoming = std::max(oncoming, std::clamp(std::max(head, follow), 0.0f, 1.0f));
    }
    if (oncoming > 0)
      want = glm::normalize(dir + rightOf(dir) * (KEEP_RIGHT * oncoming)) * wantSpeed;
  }
  for (int k = 0; k < count; ++k) {
    const Body& b = s.slotBodies[static_cast<std::size_t>(near[static_cast<std::size_t>(k)].body)];
    // A resting unit steps aside for a walker that comes within reach: then both dodge.
    float yield = r + b.radius + YIELD_REACH;
    bool reciprocal =
        b.dodges || (b.resting && near[static_cast<std::size_t>(k)].dist2 < yield * yield);
    // Who is on the way has the right of way over one at rest.
    float share = !reciprocal               ? 1.0f
                  : a.resting() && b.dodges ? 1 - WAY_SHARE
                  : b.dodges                ? 0.5f
                                            : WAY_SHARE;
    glm::vec2 otherVel = reciprocal ? b.vel : glm::vec2(0.0f);
    lines.push_back(
        nav::avoid(b.pos - w.pos, current, otherVel, r + b.radius, TIME_HORIZON, share, dt));
  }
  glm::vec2 chosen = nav::solve(lines, hard, maxSpeed, want, space.projected);

  glm::vec2 change = chosen - current;
  float maxChange = std::max(a.acceleration, 0.0f) * dt;
  float change2 = length2(change);
  if (change2 > maxChange * maxChange) change *= maxChange / std::sqrt(change2);
  return {current + change, correction, rest};
}

// Static obstacles and the ground's edge are hard: a step that would end inside an
// obstacle or off the walkable area is pushed back.
void keepOutOfObstacles(const Scratch& s, float r, glm::vec2& pos, glm::vec2& vel) {
  s.obstacleGrid.forEachNear(pos, 0.0f, [&](int k) {
    glm::vec2 n;
    float sd = nav::surface(s.obstacles[static_cast<std::size_t>(k)], pos, n);
    if (sd >= r) return;
    pos += n * (r - sd);
    float into = glm::dot(vel, n);
    if (into < 0) vel -= n * into;
  });
  glm::vec2 edge = nav::keepInside(s.areas, r, pos);
  float out = glm::dot(vel, edge);
  if (out > 0) vel -= edge * out;
}

// Whether the step's write of the unit's place would leave its transform as it is: the
// same world point as last step's write, onto the transform that write left (the same
// stamp, so the same local values and parents). That holds only while no agent above it
// has moved it in this step; one under an agent's object is always written.
bool writesNothing(const Walker& w, glm::vec2 move) {
  const NavAgent::Placed& last = w.agent->placed();
  if (last.stamp == 0 || last.stamp != w.stamp) return false;
  if (!sameBits(glm::vec3(move.x, w.at.y, move.y), last.point)) return false;
  return !w.agentAbove;
}

// Where a unit walking at `vel` and facing `f` turns to in one step.
glm::quat turnOf(glm::vec2 vel, glm::vec3 f, const NavAgent& a, float dt) {
  float goal = math::atan2(vel.x, vel.y);
  float now = math::atan2(f.x, f.z);
  float turn = std::remainder(goal - now, 6.28318530718f);
  float maxTurn = glm::radians(a.angularSpeed) * dt;
  if (a.angularSpeed > 0 && std::abs(turn) > maxTurn) turn = turn < 0 ? -maxTurn : maxTurn;
  return math::angleAxis(now + turn, glm::vec3(0, 1, 0));
}

// The turn a step gives the unit, when its facing is known before the step moves anything.
void turnEarly(Walker& w, float dt) {
  w.turn = Walker::Turn::UNKNOWN;
  if (!w.forwardKnown) return;
  // Pushes and settling do not turn the unit.
  if (length2(w.vel) < turnSpeed2(*w.agent)) {
    w.turn = Walker::Turn::NONE;
    return;
  }
  w.turnTo = turnOf(w.vel, w.forward, *w.agent, dt);
  w.turn = Walker::Turn::TO;
}

// What the step does to an agent beside moving and turning its object, worked out from
// the agent's own fields: so it runs with the agent's steering on the workers, and the
// frame's own thread reads the agent again only in the rare cases that need it.
void settle(Walker& w, glm::vec2 move, float dt) {
  NavAgent& a = *w.agent;
  a.setVelocity(glm::vec3(w.vel.x, 0.0f, w.vel.y));
  w.writes = !writesNothing(w, move);
  w.stayed = sameBits(move, w.pos);
  // Kept for a unit that stays where it stood, with the stamp the write leaves; the place
  // under a moving agent is known only once that one has moved.
  if (w.writes && !w.stayed && !w.agentAbove) a.placed() = {0, glm::vec3(move.x, w.at.y, move.y)};
  w.restChange = Walker::Rest::KEEP;
  if (w.rest && !a.resting()) {
    w.restChange = Walker::Rest::SETTLE;
  } else if (a.resting()) {
    // Shoved well off its place, it walks back and settles again.
    glm::vec2 off = move - flat(a.restPoint());
    if (length2(off) > a.radius * a.radius) w.restChange = Walker::Rest::LEAVE;
  }
  turnEarly(w, dt);
}

void face(Walker& w, float dt) {
  if (w.turn == Walker::Turn::NONE) return;
  if (w.turn == Walker::Turn::UNKNOWN) {
    if (length2(w.vel) < turnSpeed2(*w.agent)) return;
    w.turnTo = turnOf(w.vel, w.object->forward(), *w.agent, dt);
  }
  w.object->setRotation(w.turnTo);
}

Scratch& scratch() {
  static Scratch s;
  return s;
}

bool registered = [] {
  World::registerSystem(
      FrameSlot::Avoidance, "navigation", [](float dt) { NavSystem::step(dt); },
      [] {
        // The kept members point at what the reset destroyed.
        scratch().members.known = false;
        scratch().obstaclesKnown = false;
        scratch().last.kept = false;
      });
  return true;
}();

bool sameBody(const Body& a, const Body& b) {
  return sameBits(a.pos, b.pos) && sameBits(a.vel, b.vel) && sameBits(a.target, b.target) &&
         sameBits(a.radius, b.radius) && a.object == b.object && a.dodges == b.dodges &&
         a.resting == b.resting;
}
bool sameArea(const Area& a, const Area& b) {
  return sameBits(a.center, b.center) && sameBits(a.half, b.half);
}
bool sameInput(const WalkerInput& a, const WalkerInput& b) {
  return a.agent == b.agent && sameBits(a.pos, b.pos) && sameBits(a.target, b.target) &&
         sameBits(a.velocity, b.velocity) && sameBits(a.restPoint, b.restPoint) &&
         sameBits(a.radius, b.radius) && sameBits(a.speed, b.speed) &&
         sameBits(a.acceleration, b.acceleration) &&
         sameBits(a.stoppingDistance, b.stoppingDistance) && a.walking == b.walking &&
         a.resting == b.resting;
}
template <class T, class Same>
bool sameAll(const std::vector<T>& a, const std::vector<T>& b, Same same) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

// What an agent's steering reads of it, standing at `pos` with `velocity`.
WalkerInput inputOf(const NavAgent& a, glm::vec2 pos, glm::vec2 velocity) {
  return {&a,         pos,     flat(a.target()), velocity,           flat(a.restPoint()),
          a.radius,   a.speed, a.acceleration,   a.stoppingDistance, a.walking(),
          a.resting()};
}

void readInputs(Scratch& s) {
  std::vector<WalkerInput>& now = s.last.walkersNow;
  now.clear();
  for (const Walker& w : s.walkers) now.push_back(inputOf(*w.agent, w.pos, w.velocity));
}

// Sets the kept step's outcomes again.
void repeatOutcomes(Scratch& s, float dt) {
  const LastStep& l = s.last;
  s.moves.resize(s.walkers.size());
  for (std::size_t i = 0; i < s.walkers.size(); ++i) {
    s.walkers[i].vel = l.outcomes[i].velocity;
    s.walkers[i].rest = l.outcomes[i].rest;
    s.moves[i] = l.outcomes[i].move;
    settle(s.walkers[i], s.moves[i], dt);
  }
}

// Whether this step reads what the last one read; if so, its outcomes are set again.
bool repeatsLastStep(Scratch& s, bool obstaclesMoved, float dt) {
  LastStep& l = s.last;
  // Members and obstacles the same rule out any other change of the snapshot's objects.
  l.calm = l.version == s.members.version && !obstaclesMoved && sameBits(dt, l.dt);
  if (!l.calm || !l.kept) return false;
  readInputs(s);
  if (!sameAll(l.walkersNow, l.walkers, sameInput) || !sameAll(s.bodies, l.bodies, sameBody) ||
      !sameAll(s.areas, l.areas, sameArea)) {
    return false;
  }
  repeatOutcomes(s, dt);
  return true;
}

void keepStep(Scratch& s, bool repeated, float dt) {
  LastStep& l = s.last;
  l.version = s.members.version;
  l.dt = dt;
  l.kept = l.calm;
  if (!l.calm || repeated) return;
  const Members& m = s.members;
  l.whole = s.bodies.size() == m.bodies.size() && s.walkers.size() == m.agents.size() &&
            s.areas.size() == m.areas.size();
  // Only a step in which every agent stays where it stands can come again: one that moves
  // reads another place next time. Others are not kept, which would cost a moving crowd.
  for (std::size_t i = 0; i < s.walkers.size() && l.kept; ++i) {
    l.kept = sameBits(s.moves[i], s.walkers[i].pos);
  }
  if (!l.kept) return;
  readInputs(s);
  std::swap(l.walkers, l.walkersNow);
  l.bodies = s.bodies;
  l.areas = s.areas;
  l.outcomes.clear();
  for (std::size_t i = 0; i < s.walkers.size(); ++i) {
    l.outcomes.push_back({s.walkers[i].vel, s.moves[i], s.walkers[i].rest});
  }
}

// Whether the last step comes again without reading the crowd afresh: it was kept, every
// member was usable, nothing anywhere has been moved since that step began, by it or after
// it (so every place, and every obstacle's stamp, is as it was), and the members, the
// obstacles, the dt and every agent's, body's and area's own fields are as that step read
// them. Then its outcomes are set again.
bool quietSinceLastStep(Scratch& s, float dt) {
  LastStep& l = s.last;
  if (!l.kept || !l.whole || l.writes != GameObject::transformWrites() || !sameBits(dt, l.dt)) {
    return false;
  }
  refresh(s.members);
  const Members& m = s.members;
  if (m.version != l.version || !sameObstacleSources(s, true)) return false;
  for (std::size_t i = 0; i < m.areas.size(); ++i) {
    if (!sameBits(glm::abs(m.areas[i]->halfSize), l.areas[i].half)) return false;
  }
  // A body's agent is one of the agents, compared below; its own field is the radius.
  for (std::size_t i = 0; i < m.bodies.size(); ++i) {
    if (!sameBits(m.bodies[i].body->radius, l.bodies[i].radius)) return false;
  }
  for (std::size_t k = 0; k < m.agents.size(); ++k) {
    const NavAgent& a = *m.agents[k];
    const WalkerInput& was = l.walkers[k];
    if (!sameInput(inputOf(a, was.pos, flat(a.velocity())), was) || !nav::inWorld(a.angularSpeed)) {
      return false;
    }
  }
  l.calm = true;
  for (Walker& w : s.walkers) {
    w.turns = w.agent->turnToMove;
    readFacing(w);
  }
  repeatOutcomes(s, dt);
  return true;
}

// Every agent steers from the same snapshot: where each is to go (moves) and at what
// velocity, and whether it rests.
void steerAll(Scratch& s, bool obstaclesMoved, float dt) {
  float maxRadius = 0, maxBodyRadius = 0;
  glm::vec2 lo = s.walkers.front().pos, hi = lo;
  for (const Walker& w : s.walkers) {
    maxRadius = std::max(maxRadius, w.agent->radius);
    lo = glm::min(lo, w.pos);
    hi = glm::max(hi, w.pos);
  }
  for (const Body& b : s.bodies) {
    maxBodyRadius = std::max(maxBodyRadius, b.radius);
    lo = glm::min(lo, b.pos);
    hi = glm::max(hi, b.pos);
  }
  maxRadius = std::max(maxRadius, maxBodyRadius);
  float cell = std::max(2 * maxRadius, 0.25f);
  float inflate = maxRadius + OBSTACLE_LOOK;
  GridKey bodyKey{lo, hi, cell, 0};
  if (!(bodyKey == s.bodyKey && s.bodyPoints == s.filledPoints)) {
    s.bodyKey = bodyKey;
    s.filledPoints = s.bodyPoints;
    s.bodyGrid.layOut(lo, hi, cell);
    s.bodyGrid.fillPoints(s.bodyPoints);
  }
  // The bodies' other data (velocities, targets) changes while they stand: copied anew.
  s.slotBodies.clear();
  s.slotPoints.clear();
  for (int j : s.bodyGrid.items()) {
    s.slotBodies.push_back(s.bodies[static_cast<std::size_t>(j)]);
    s.slotPoints.push_back(s.bodyPoints[static_cast<std::size_t>(j)]);
  }
  GridKey obstacleKey{lo, hi, cell, inflate};
  if (!(obstacleKey == s.obstacleKey &&
        (!obstaclesMoved || sameObstacles(s.obstacles, s.filledObstacles)))) {
    s.obstacleKey = obstacleKey;
    s.filledObstacles = s.obstacles;
    s.obstacleGrid.layOut(lo, hi, cell);
    s.obstacleRects.clear();
    for (const Obstacle& o : s.obstacles) {
      glm::vec2 half = o.reach() + inflate;
      s.obstacleRects.emplace_back(o.center - half, o.center + half);
    }
    s.obstacleGrid.fillRects(s.obstacleRects);
  }

  // Every agent steers from the same snapshot and writes only its own results, then all
  // move: the result depends neither on the order of the agents nor on how they are shared
  // out among the workers' lanes.
  Limits lim{maxBodyRadius};
  Workers& workers = Workers::get();
  s.lanes.resize(static_cast<std::size_t>(workers.lanes()));
  for (SteerSpace& space : s.lanes) {
    space.near.resize(s.slotPoints.size() + 1);
    space.inReach.resize(s.slotPoints.size() + 1);
  }
  s.moves.resize(s.walkers.size());
  workers.run(s.walkers.size(), STEER_SLICE, [&](std::size_t begin, std::size_t end, int lane) {
    SteerSpace& space = s.lanes[static_cast<std::size_t>(lane)];
    for (std::size_t i = begin; i < end; ++i) {
      Walker& w = s.walkers[i];
      Steering st = steer(s, space, w, lim, dt);
      glm::vec2 pos = w.pos + st.velocity * dt + st.correction;
      glm::vec2 vel = st.velocity;
      keepOutOfObstacles(s, std::max(w.agent->radius, 0.0f), pos, vel);
      w.vel = vel;
      w.rest = st.rest;
      s.moves[i] = pos;
      settle(w, pos, dt);
    }
  });
}

// Moves and turns every agent's object as the step found, and settles or unsettles it.
void moveAll(Scratch& s, float dt) {
  const std::vector<glm::vec2>& moves = s.moves;
  for (std::size_t i = 0; i < s.walkers.size(); ++i) {
    Walker& w = s.walkers[i];
    NavAgent& a = *w.agent;
    if (w.writes) {
      // Nothing has moved it since the step read it, unless an agent above it did.
      glm::vec3 p = w.agentAbove ? w.object->position() : w.at;
      glm::vec3 before = w.object->localPosition();
      glm::vec3 point(moves[i].x, p.y, moves[i].y);
      w.object->setPosition(point);
      // Under a parent scaled to zero no local position gives the point: the unit stays.
      // A root's place is the point itself.
      if (!nav::inWorld(w.object->parent() ? w.object->position() : point)) {
        w.object->setLocalPosition(before);
        w.agent->setVelocity(glm::vec3(0.0f));
        a.placed() = {};
        nav::reportSkipped(a, "the position it walks to under its parents' scale");
        continue;
      }
      // Kept for a unit that stays where it stood: it will most likely stay again.
      if (w.stayed || w.agentAbove) a.placed() = {w.stayed ? w.object->transformStamp() : 0, point};
    }
    if (w.turns) face(w, dt);
    if (w.restChange != Walker::Rest::KEEP) a.setResting(w.restChange == Walker::Rest::SETTLE);
  }
}

}  // namespace

void NavSystem::step(float dt) {
  if (dt <= 0) return;
  Scratch& s = scratch();
  // A step that moves anything cannot be followed by a quiet one: what it read is no
  // longer where things stand.
  struct Ended {
    LastStep& last;
    std::uint64_t atStart = GameObject::transformWrites();
    ~Ended() { last.writes = GameObject::transformWrites() == atStart ? atStart : 0; }
  } ended{s.last};
  bool obstaclesMoved = false;
  bool repeated = quietSinceLastStep(s, dt);
  if (!repeated) {
    obstaclesMoved = collect(s);
    if (s.walkers.empty()) return;
    repeated = repeatsLastStep(s, obstaclesMoved, dt);
  }
  if (!repeated) steerAll(s, obstaclesMoved, dt);
  keepStep(s, repeated, dt);
  moveAll(s, dt);
}

}  // namespace engine
