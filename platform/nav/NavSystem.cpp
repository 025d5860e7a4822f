// The navigation step: reads the crowd, steers it (or finds that the last step comes
// again) and moves and turns every agent's object as it found. Its state lives in the
// world's navigation system, between steps and between scenes.
#include "platform/nav/NavSystem.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/nav/NavStep.h"
#include "platform/scene/GameMath.h"
#include "platform/scene/SameBits.h"
#include "platform/scene/World.h"

namespace engine {
namespace nav {
namespace {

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

}  // namespace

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

namespace {

void face(Walker& w, float dt) {
  if (w.turn == Walker::Turn::NONE) return;
  if (w.turn == Walker::Turn::UNKNOWN) {
    if (length2(w.vel) < turnSpeed2(*w.agent)) return;
    w.turnTo = turnOf(w.vel, w.object->forward(), *w.agent, dt);
  }
  w.object->setRotation(w.turnTo);
}

// Moves and turns every agent's object as the step found, and settles or unsettles it.
void moveAll(StepState& s, float dt) {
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
      if (!inWorld(w.object->parent() ? w.object->position() : point)) {
        w.object->setLocalPosition(before);
        w.agent->setVelocity(glm::vec3(0.0f));
        a.placed() = {};
        reportSkipped(a, "the position it walks to under its parents' scale");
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
}  // namespace nav

namespace {
// The one the world steps: the world's system table owns it, through its step.
NavSystem* worldSystem = nullptr;

bool registered = [] {
  auto system = std::make_shared<NavSystem>();
  worldSystem = system.get();
  World::registerSystem(
      FrameSlot::Avoidance, "navigation", [system](float dt) { system->run(dt); },
      // What it keeps points at what the reset destroyed.
      [system] { system->forget(); });
  return true;
}();
}  // namespace

NavSystem::NavSystem() : state_(std::make_unique<nav::StepState>()) {}
NavSystem::~NavSystem() = default;

void NavSystem::step(float dt) {
  worldSystem->run(dt);
}

void NavSystem::forget() {
  state_->forget();
}

void NavSystem::run(float dt) {
  if (dt <= 0) return;
  nav::StepState& s = *state_;
  // A step that moves anything cannot be followed by a quiet one: what it read is no
  // longer where things stand.
  struct Ended {
    nav::LastStep& last;
    std::uint64_t atStart = GameObject::transformWrites();
    ~Ended() { last.writes = GameObject::transformWrites() == atStart ? atStart : 0; }
  } ended{s.last};
  bool obstaclesMoved = false;
  bool repeated = nav::quietSinceLastStep(s, dt);
  if (!repeated) {
    obstaclesMoved = nav::collectCrowd(s);
    if (s.walkers.empty()) return;
    repeated = nav::repeatsLastStep(s, obstaclesMoved, dt);
  }
  if (!repeated) nav::steerCrowd(s, dt);
  nav::keepStep(s, repeated, dt);
  nav::moveAll(s, dt);
}

}  // namespace engine
