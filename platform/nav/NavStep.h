#pragma once
// [SECTION] index: Tuning · The crowd · The obstacles · The last step · The state · The parts
// What one navigation step works with, shared by its parts: the crowd's snapshot
// (NavCrowd.cpp), steering (NavSteer.cpp), the repeated and quiet steps (NavRepeat.cpp)
// and the step itself, which moves the units (NavSystem.cpp). All of it is kept by the
// NavSystem between steps, so that a steady crowd allocates nothing. Internal to
// platform/nav.
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <vector>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavDodge.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavShapes.h"

namespace engine {

class GameObject;

namespace nav {

// [SECTION] Tuning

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

/// Below this speed, squared, a unit does not turn to face its walk.
inline float turnSpeed2(const NavAgent& a) {
  float minSpeed = std::max(0.05f * a.speed, 0.01f);
  return minSpeed * minSpeed;
}

// [SECTION] The crowd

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

// [SECTION] The obstacles

// What an obstacle's shape was made from: while every one keeps its transform and its
// fields, the shapes are those made before, without working out each again.
struct ObstacleSource {
  std::uint64_t stamp;
  bool box;
  std::uint32_t radius;
  glm::u32vec2 half;
  bool operator==(const ObstacleSource&) const = default;
};

// The static obstacles' shapes and their grid, made afresh only when a source changes, and
// bucketed again only when the shapes or the grid's layout do: a crowd that stays within
// the same bounds among the same obstacles gets the same buckets, bit for bit.
struct Obstacles {
  bool known = false;
  std::vector<ObstacleSource> sources;  ///< one per member obstacle, usable or not
  std::vector<Obstacle> shapes;         ///< of the usable ones
  std::vector<Obstacle> spare;          ///< the shapes before they were last made afresh
  /// Counts the changes of `shapes`, so that the grid knows whether it holds them.
  std::uint64_t generation = 0;
  NavGrid grid;
  std::vector<glm::vec4> rects;
  struct Layout {
    glm::vec2 lo{0.0f}, hi{0.0f};
    float cell = -1;
    float inflate = 0;
    std::uint64_t generation = ~std::uint64_t{0};
    bool operator==(const Layout&) const = default;
  } filled;  ///< what the grid was last filled for
};

// [SECTION] The last step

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

// [SECTION] The state

struct Near {
  float dist2;
  int body;
};

// What one agent's steering works in: each lane of the workers has its own.
struct SteerSpace {
  std::vector<Near> near, inReach;
  std::array<Near, MAX_NEIGHBOURS> nearest;
  std::vector<Line> lines, projected;
};

// Everything the step keeps between steps.
struct StepState {
  LastStep last;
  Members members;
  std::vector<AgentRead> agentReads;  ///< per member agent, this step
  Obstacles obstacles;
  std::vector<Body> bodies;
  std::vector<glm::vec2> bodyPoints;
  // The same in the body grid's cell order: neighbours are read front to back.
  std::vector<Body> slotBodies;
  std::vector<glm::vec2> slotPoints;
  std::vector<Area> areas;
  std::vector<Walker> walkers;
  std::vector<glm::vec2> moves;
  std::vector<SteerSpace> lanes;  ///< one per worker lane
  NavGrid bodyGrid;
  // What the body grid was last filled from: a crowd at rest gives the same buckets, so
  // they are not sorted again.
  struct BodyLayout {
    glm::vec2 lo{0.0f}, hi{0.0f};
    float cell = -1;
    bool operator==(const BodyLayout&) const = default;
  } bodyLayout;
  std::vector<glm::vec2> filledPoints;

  /// Forgets whatever points at objects, after the world was reset.
  void forget() {
    members.known = false;
    obstacles.known = false;
    last.kept = false;
  }
};

// [SECTION] The parts

/// Brings the members up to date with the world's activity.
void refreshMembers(Members& m);
/// Whether the obstacles' sources are as when the shapes were made. With `placesAsBefore`,
/// no transform has been written since, so each one's stamp is as it was and only its
/// fields are compared.
bool sameObstacleSources(const StepState& s, bool placesAsBefore = false);
/// Reads the crowd: the bodies, obstacles, areas and walkers. Returns whether the
/// obstacles' sources changed.
bool collectCrowd(StepState& s);
/// Reads the facing of one that walks and will most likely turn.
void readFacing(Walker& w);

/// Steers every walker from the snapshot: its velocity, its move and whether it rests.
void steerCrowd(StepState& s, float dt);

/// Whether the last step comes again with nothing read afresh; if so, its outcomes are set.
bool quietSinceLastStep(StepState& s, float dt);
/// Whether this step reads what the last one read; if so, its outcomes are set again.
bool repeatsLastStep(StepState& s, bool obstaclesMoved, float dt);
/// Keeps this step, when it can come again.
void keepStep(StepState& s, bool repeated, float dt);

/// What the step does to an agent beside moving and turning its object.
void settle(Walker& w, glm::vec2 move, float dt);

}  // namespace nav
}  // namespace engine
