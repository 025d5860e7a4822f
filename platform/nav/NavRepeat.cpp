// The repeated and quiet steps: a scene at rest steers every agent to where it stands,
// frame after frame, so a step that reads the same bits as the last one is given the last
// one's outcomes instead of steering again. A repeated step has read the crowd afresh and
// found it as before; a quiet one finds that nothing at all has been moved or switched
// since the last step began, and reads only the agents' own fields.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/nav/NavStep.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SameBits.h"

namespace engine::nav {
namespace {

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

void readInputs(StepState& s) {
  std::vector<WalkerInput>& now = s.last.walkersNow;
  now.clear();
  for (const Walker& w : s.walkers) now.push_back(inputOf(*w.agent, w.pos, w.velocity));
}

// Sets the kept step's outcomes again.
void repeatOutcomes(StepState& s, float dt) {
  const LastStep& l = s.last;
  s.moves.resize(s.walkers.size());
  for (std::size_t i = 0; i < s.walkers.size(); ++i) {
    s.walkers[i].vel = l.outcomes[i].velocity;
    s.walkers[i].rest = l.outcomes[i].rest;
    s.moves[i] = l.outcomes[i].move;
    settle(s.walkers[i], s.moves[i], dt);
  }
}

}  // namespace

// Whether this step reads what the last one read; if so, its outcomes are set again.
bool repeatsLastStep(StepState& s, bool obstaclesMoved, float dt) {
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

void keepStep(StepState& s, bool repeated, float dt) {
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
bool quietSinceLastStep(StepState& s, float dt) {
  LastStep& l = s.last;
  if (!l.kept || !l.whole || l.writes != GameObject::transformWrites() || !sameBits(dt, l.dt)) {
    return false;
  }
  refreshMembers(s.members);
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
    if (!sameInput(inputOf(a, was.pos, flat(a.velocity())), was) || !inWorld(a.angularSpeed)) {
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

}  // namespace engine::nav
