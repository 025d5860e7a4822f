// The crowd's snapshot, which every agent of a navigation step steers from: who takes part,
// where each body stands and how it moves, the static obstacles' shapes and the walkable
// areas. Anything out of the world's bounds is left out, with one log line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/nav/NavStep.h"
#include "platform/scene/SameBits.h"
#include "platform/scene/World.h"

namespace engine::nav {
namespace {

// What makes an agent or a body unusable, or null: a value out of the world's bounds would
// spread NaN or an endless cell count through every unit near it.
const char* unusable(const NavAgent& a, glm::vec3 position) {
  // The first failing check names the reason. The result is a string literal, so it can be kept in
  // an AgentRead and reported later.
  if (!inWorld(position)) return "its position";
  if (!inWorld(a.target())) return "its target";
  if (!inWorld(a.velocity())) return "its velocity";
  if (!inWorld(a.radius)) return "radius";
  if (!inWorld(a.speed)) return "speed";
  if (!inWorld(a.acceleration)) return "acceleration";
  if (!inWorld(a.stoppingDistance)) return "stoppingDistance";
  if (!inWorld(a.angularSpeed)) return "angularSpeed";
  return nullptr;
}
const char* unusableBody(const NavController& c, glm::vec3 position) {
  if (!inWorld(position)) return "its position";
  if (!inWorld(c.radius)) return "radius";
  return nullptr;
}

// Appends without clearing; refreshMembers empties the lists first.
template <class T>
void keepActive(std::vector<T*>& into) {
  World::get().forEachObjectOfType<T>([&](T* c) {
    if (c->isActiveAndEnabled()) into.push_back(c);
  });
}

// The sizes are kept as bit patterns, so a NaN radius equals itself and a broken obstacle does not
// look changed on every step.
ObstacleSource fieldsOf(const NavObstacle& o, std::uint64_t stamp) {
  return {stamp, o.box, bitsOf<std::uint32_t>(o.radius), bitsOf<glm::u32vec2>(o.halfSize)};
}
ObstacleSource sourceOf(const NavObstacle& o) {
  return fieldsOf(o, o.gameObject().transformStamp());
}

bool sameObstacle(const Obstacle& a, const Obstacle& b) {
  return a.center == b.center && a.box == b.box && a.radius == b.radius && a.half == b.half &&
         a.axis == b.axis;
}

// Returns whether the sources changed; the generation moves only when the shapes did.
bool collectObstacles(StepState& s) {
  if (sameObstacleSources(s)) return false;
  Obstacles& o = s.obstacles;
  // The previous shapes move to spare, to be compared with the new ones below, and both buffers
  // keep their capacity.
  std::swap(o.shapes, o.spare);
  o.shapes.clear();
  o.sources.clear();
  for (NavObstacle* member : s.members.obstacles) {
    // Recorded before the shape is judged, so that sources stay parallel to the members. Were a
    // skipped obstacle left out, the sizes would differ and every step would collect again.
    o.sources.push_back(sourceOf(*member));
    Obstacle shape;
    if (const char* bad = obstacleOf(*member, shape)) {
      reportSkipped(*member, bad);
      continue;
    }
    o.shapes.push_back(shape);
  }
  // The first collection always moves the generation, even with no obstacles. Later, a changed
  // stamp that yields equal shapes returns true but leaves the generation alone.
  if (!o.known ||
      !std::equal(o.shapes.begin(), o.shapes.end(), o.spare.begin(), o.spare.end(), sameObstacle)) {
    ++o.generation;
  }
  o.known = true;
  return true;
}

void collectAreas(const Members& m, std::vector<Area>& out) {
  out.clear();
  for (NavArea* c : m.areas) {
    glm::vec2 half = c->halfSize;
    glm::vec3 at = c->position();
    if (!inWorld(at) || !inWorld(half)) {
      reportSkipped(*c, inWorld(half) ? "its position" : "halfSize");
      continue;
    }
    // A negative half extent covers the same ground as its positive: (-5, 3) becomes (5, 3).
    out.push_back({flat(at), glm::abs(half)});
  }
}

}  // namespace

void refreshMembers(Members& m) {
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
    // A disabled agent counts as none, so its body merely stands there. The index stays -1 until
    // the agents have been listed below.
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
  // Links each body to its agent's place in m.agents, the index that collectCrowd uses for
  // agentReads; a body without an enabled agent keeps -1.
  for (Members::Body& b : m.bodies) {
    auto found = b.agent ? m.agentIndex.find(b.agent) : m.agentIndex.end();
    if (found != m.agentIndex.end()) b.agentIndex = found->second;
  }
  m.known = true;
  m.version = version;
}

// Compares member by member in list order. With placesAsBefore the recorded stamp is reused, so
// only the box flag and sizes can differ; a caller may pass it only when no obstacle has moved.
bool sameObstacleSources(const StepState& s, bool placesAsBefore) {
  const std::vector<NavObstacle*>& members = s.members.obstacles;
  const std::vector<ObstacleSource>& sources = s.obstacles.sources;
  bool same = s.obstacles.known && sources.size() == members.size();
  for (std::size_t i = 0; same && i < members.size(); ++i) {
    const ObstacleSource& was = sources[i];
    ObstacleSource now = placesAsBefore ? fieldsOf(*members[i], was.stamp) : sourceOf(*members[i]);
    same = now == was;
  }
  return same;
}

// Its turn is then worked out with its steering, on the workers.
void readFacing(Walker& w) {
  // Dividing a squared speed by 4 halves the speed: were turnSpeed2 0.04 (a speed of 0.2), facing
  // would be read from a speed of 0.1 up. The walker's agent, object, velocity, turns and
  // agentAbove must be set before this call.
  w.forwardKnown = w.turns && !w.agentAbove && length2(w.velocity) >= turnSpeed2(*w.agent) / 4;
  if (w.forwardKnown) w.forward = w.object->forward();
}

// Rebuilds the snapshot and returns whether the obstacle sources changed. Members come first,
// since the bodies, obstacles, areas and walkers are all drawn from those lists.
bool collectCrowd(StepState& s) {
  GameObject::TransformReadPass reading;
  refreshMembers(s.members);
  s.bodies.clear();
  s.bodyPoints.clear();
  // One blank entry per agent. The loop over the bodies fills in those that have a body, so that
  // the walker loop need not read and check them again.
  s.agentReads.assign(s.members.agents.size(), {});
  for (const Members::Body& m : s.members.bodies) {
    NavController* c = m.body;
    const glm::vec3 at = c->position();
    if (const char* bad = unusableBody(*c, at)) {
      reportSkipped(*c, bad);
      continue;
    }
    Body b{flat(at), glm::vec2(0.0f), glm::vec2(0.0f), c->radius, &c->gameObject(), false, false};
    AgentRead* read =
        m.agentIndex >= 0 ? &s.agentReads[static_cast<std::size_t>(m.agentIndex)] : nullptr;
    if (read) *read = {true, unusable(*m.agent, at), at};
    // An agent with an unusable value still leaves its body in the crowd, with zero velocity and
    // neither flag set, so the others keep steering around it.
    if (NavAgent* a = m.agent; a && !(read ? read->bad : unusable(*a, at))) {
      b.vel = flat(a->velocity());
      b.target = flat(a->target());
      // At most one of the two flags is set; an agent that is not walking has neither.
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
    // Agents without an enabled, usable body may not have been read above, so they are read here.
    if (!read.known) read = {true, unusable(*a, a->position()), a->position()};
    if (read.bad) {
      reportSkipped(*a, read.bad);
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
    // Looks up the parents and stops at the first one carrying a NavAgent, enabled or not.
    for (const GameObject* up = o.parent(); up && !w.agentAbove; up = up->parent()) {
      w.agentAbove = up->getComponent<NavAgent>() != nullptr;
    }
    readFacing(w);
    s.walkers.push_back(w);
  }
  return obstaclesMoved;
}

}  // namespace engine::nav
