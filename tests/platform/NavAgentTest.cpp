// Local avoidance: agents reach their targets at their own speed, pass each other, walk
// around obstacles, and stand still while disabled; dead bodies are walked through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/nav/NavAgent.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::NavAgent;
using engine::NavController;
using engine::NavObstacle;

namespace {
class Navigation : public TestWorld {
 protected:
  // Each unit is an agent that steers plus a controller, the body that others walk around. The
  // controller takes the agent's radius as it is now, so a test that changes a->radius later must
  // set the controller's too.
  NavAgent* unit(const std::string& name, glm::vec3 at, float speed = 3.5f) {
    GameObject* o = world().createObject(name);
    o->setLocalPosition(at);
    auto* a = o->addComponent<NavAgent>();
    a->speed = speed;
    o->addComponent<NavController>()->radius = a->radius;
    return a;
  }
  // Setting the target alone doesn't start an agent; it sets off after recalculate, so the two
  // calls go in this order.
  static void walkTo(NavAgent* a, glm::vec3 target) {
    a->setTarget(target);
    a->recalculate();
  }
  // Height is left out because targets are given at y 0 even for agents standing at y 0.5.
  static float flatDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};
}  // namespace

TEST_F(Navigation, AgentsWalkToTheirTargetsAtTheirOwnSpeedAndFaceTheWay) {
  NavAgent* slow = unit("Slow", {0, 0.5f, 0}, 2.0f);
  NavAgent* fast = unit("Fast", {0, 0.5f, 10}, 5.0f);
  walkTo(slow, {-6, 0, -8});  // 10 away
  walkTo(fast, {10, 0, 10});
  stepFrames(270);  // 4.5 s: the slow one needs 5 at least
  EXPECT_TRUE(fast->arrived());
  EXPECT_FALSE(slow->arrived());
  // Now 7 s in all, which leaves the slow agent 2 s beyond its shortest possible time of 10 / 2 =
  // 5 s.
  stepFrames(150);
  for (NavAgent* a : {slow, fast}) {
    SCOPED_TRACE(a->gameObject().name);
    EXPECT_TRUE(a->arrived());
    EXPECT_LE(flatDistance(a->position(), a->target()), a->stoppingDistance);
    EXPECT_LT(glm::length(a->velocity()), 0.05f);
    // The targets lie at y 0, so this shows that walking leaves the agent's own height alone.
    EXPECT_EQ(a->position().y, 0.5f);
  }
  // The way from (0, 0) to (-6, -8) is 10 long, so the unit direction is (-0.6, -0.8).
  glm::vec3 f = slow->gameObject().forward();
  EXPECT_NEAR(f.x, -0.6f, 0.05f);
  EXPECT_NEAR(f.z, -0.8f, 0.05f);
}

TEST_F(Navigation, SetTargetWaitsForRecalculateAndStopHalts) {
  NavAgent* a = unit("A", {0, 0, 0});
  a->setTarget({10, 0, 0});
  stepFrames(30);
  EXPECT_EQ(a->position(), glm::vec3(0));
  a->recalculate();
  stepFrames(30);
  float x = a->position().x;
  // Half a second at the default 3.5 gives at most 1.75; the bound of 1 leaves room for getting up
  // to speed.
  EXPECT_GT(x, 1.0f);
  a->stop();
  stepFrames(30);
  // Compared exactly: after stop there is no gliding on, not even for one frame.
  EXPECT_EQ(a->position().x, x);
}

// Both start on one line with opposite targets, so neither arrives unless someone gives way
// sideways.
TEST_F(Navigation, TwoAgentsWalkingIntoEachOtherPassWithoutOverlapping) {
  NavAgent* a = unit("A", {-6, 0, 0});
  NavAgent* b = unit("B", {6, 0, 0});
  walkTo(a, {6, 0, 0});
  walkTo(b, {-6, 0, 0});
  float closest = 1e9f;
  for (int i = 0; i < 600; ++i) {
    // One frame at a time, so that the moment of closest approach is measured and not stepped
    // over.
    stepFrames(1);
    closest = std::min(closest, flatDistance(a->position(), b->position()));
  }
  // Bodies may press into each other by up to 15 percent of their summed radii.
  EXPECT_GT(closest, 0.85f * (a->radius + b->radius)) << closest;
  EXPECT_TRUE(a->arrived());
  EXPECT_TRUE(b->arrived());
}

TEST_F(Navigation, AgentsWalkAroundObstacles) {
  struct Case {
    const char* name;
    bool box;
  };
  for (const Case& c : {Case{"circle", false}, Case{"box", true}}) {
    SCOPED_TRACE(c.name);
    world().reset();
    GameObject* wall = world().createObject("Wall");
    auto* obstacle = wall->addComponent<NavObstacle>();
    obstacle->box = c.box;
    // Both sizes are set in either case; `box` picks the one that counts, and the measurement
    // below repeats the same numbers.
    obstacle->radius = 1.5f;
    obstacle->halfSize = {1.0f, 2.0f};
    NavAgent* a = unit("A", {-6, 0, 0});
    walkTo(a, {6, 0, 0});
    float deepest = 0;
    for (int i = 0; i < 480; ++i) {
      stepFrames(1);
      glm::vec3 p = a->position();
      // Distance from the agent's centre to the shape's edge, with the shape at the origin. For
      // the box each axis counts only what lies beyond its half size: (-1.5, 1) gives hypot(0.5,
      // 0) = 0.5, and a centre inside gives 0.
      float outside = c.box ? std::hypot(std::max(std::abs(p.x) - 1.0f, 0.0f),
                                         std::max(std::abs(p.z) - 2.0f, 0.0f))
                            : std::hypot(p.x, p.z) - 1.5f;
      deepest = std::max(deepest, a->radius - outside);
    }
    EXPECT_LT(deepest, 0.02f);  // the agent's body never enters the obstacle
    EXPECT_TRUE(a->arrived());
  }
}

TEST_F(Navigation, DisabledAgentStandsAndADisabledBodyIsWalkedThrough) {
  for (bool bodyEnabled : {true, false}) {
    SCOPED_TRACE(bodyEnabled ? "standing body" : "dead body");
    world().reset();
    NavAgent* dead = unit("Dead", {0, 0, 0});
    walkTo(dead, {-5, 0, 0});
    // Disabled only after it was given a target, so standing still is due to the switch and not to
    // having nowhere to go.
    dead->setEnabled(false);
    dead->getComponent<NavController>()->setEnabled(bodyEnabled);
    NavAgent* walker = unit("Walker", {-5, 0, 0});
    walkTo(walker, {5, 0, 0});
    // The walker's straight line runs along z = 0 through the other unit, so its largest |z| tells
    // whether it went around.
    float sideways = 0;
    for (int i = 0; i < 300; ++i) {
      stepFrames(1);
      sideways = std::max(sideways, std::abs(walker->position().z));
    }
    EXPECT_EQ(dead->position(), glm::vec3(0));
    EXPECT_TRUE(walker->arrived());
    if (bodyEnabled)
      EXPECT_GT(sideways, 0.5f);
    else
      EXPECT_LT(sideways, 1e-4f);
  }
}

// The step keeps the obstacles' shapes between frames: a change made while an agent walks
// must show in its very next steps, whichever way it is made.
TEST_F(Navigation, AnObstacleThatMovesGrowsOrIsSwitchedOffIsTakenUpAtOnce) {
  struct Case {
    const char* name;
    float z;  ///< where the obstacle stands beside the agent's straight line
    void (*change)(GameObject& holder, NavObstacle& o);
    // Whether the agent must leave its straight line after the change.
    bool blocks;
  };
  // The first case is the control: unchanged, the rock does block. In the last, a radius of 3.2
  // around z = 3 reaches to z = -0.2, just across the agent's line.
  const Case CASES[] = {
      {"left as it is", 0, [](GameObject&, NavObstacle&) {}, true},
      {"moved away", 0,
       [](GameObject&, NavObstacle& o) {
         glm::vec3 p = o.gameObject().localPosition();
         o.gameObject().setLocalPosition({p.x, p.y, 50});
       },
       false},
      {"its parent moved away", 0,
       [](GameObject& holder, NavObstacle&) {
         // The rock's own local position stays the same here; only its world position changes,
         // through the parent.
         glm::vec3 p = holder.localPosition();
         holder.setLocalPosition({p.x, p.y, 50});
       },
       false},
      {"switched off", 0, [](GameObject&, NavObstacle& o) { o.setEnabled(false); }, false},
      {"its object deactivated", 0,
       [](GameObject&, NavObstacle& o) { o.gameObject().setActive(false); }, false},
      {"grown into the way", 3, [](GameObject&, NavObstacle& o) { o.radius = 3.2f; }, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    world().reset();
    GameObject* holder = world().createObject("Holder");
    GameObject* rock = world().createObject("Rock", holder);
    rock->setLocalPosition({0, 0, c.z});
    auto* obstacle = rock->addComponent<NavObstacle>();
    NavAgent* a = unit("A", {-6, 0, 0});
    walkTo(a, {6, 0, 0});
    // In 10 frames the agent covers at most 3.5 / 6, about 0.58, so it is still well short of the
    // rock when the change comes.
    stepFrames(10);  // the shapes are kept by now
    c.change(*holder, *obstacle);
    float sideways = 0;
    for (int i = 0; i < 300; ++i) {
      stepFrames(1);
      sideways = std::max(sideways, std::abs(a->position().z));
    }
    EXPECT_TRUE(a->arrived());
    if (c.blocks)
      EXPECT_GT(sideways, 0.5f);
    else
      EXPECT_LT(sideways, 1e-4f);
  }
}

// A step with no agent about still takes up what changed among the obstacles: the unit that
// comes back, to the place where it stood, finds the rock that appeared over it.
TEST_F(Navigation, AnObstacleShownWhileNoAgentIsAboutIsTakenUpWhenOneComesBack) {
  NavAgent* a = unit("A", {0, 0, 0});
  GameObject* rock = world().createObject("Rock");
  rock->setLocalPosition({0.5f, 0, 0});
  rock->addComponent<NavObstacle>()->radius = 1.0f;
  rock->setActive(false);
  stepFrames(10);
  a->gameObject().setActive(false);
  rock->setActive(true);
  stepFrames(1);
  a->gameObject().setActive(true);
  stepFrames(10);
  EXPECT_GE(flatDistance(a->position(), rock->position()), 1.0f + a->radius - 0.01f);
}

// A unit standing at rest is not written again while nothing moved it; one whose parent is
// an agent that starts to walk in this step must still be held at its own point.
TEST_F(Navigation, ARestingUnitUnderAnAgentThatSetsOffKeepsItsPlace) {
  NavAgent* leader = unit("Leader", {0, 0, 0});
  // A target at its own position lets the leader come to rest without walking.
  walkTo(leader, {0, 0, 0});
  GameObject* o = world().createObject("Follower", &leader->gameObject());
  o->setLocalPosition({-3, 0, 0});
  auto* follower = o->addComponent<NavAgent>();
  o->addComponent<NavController>();
  // The target is a world position; it equals the local one only because the leader stands at the
  // origin.
  walkTo(follower, {-3, 0, 0});
  stepFrames(10);
  // Both must be at rest first, or the step below would not meet the case under test.
  ASSERT_TRUE(leader->resting());
  ASSERT_TRUE(follower->resting());
  walkTo(leader, {10, 0, 0});
  stepFrames(1);
  EXPECT_GT(leader->position().x, 0.0f);
  // Carried along by its parent, the follower would be off by as much as the leader moved, so the
  // tight bound shows that it was put back within the same step.
  EXPECT_LT(flatDistance(follower->position(), {-3, 0, 0}), 1e-5f);
}

// A scene at rest steers to the same outcome frame after frame, and the step reuses it; a
// change to anything steering reads, made while nothing is switched on or off, must still
// move the resting unit.
TEST_F(Navigation, AChangeBesideAUnitAtRestMovesIt) {
  struct Case {
    const char* name;
    void (*change)(NavAgent& resting, GameObject& body, GameObject& ground);
  };
  const Case CASES[] = {
      {"a body without an agent put onto it",
       [](NavAgent&, GameObject& body, GameObject&) {
         body.setLocalPosition({0.3f, 0, 0});
       }},
      {"the ground moved from under it",
       [](NavAgent&, GameObject&, GameObject& ground) {
         ground.setLocalPosition({52, 0, 0});
       }},
      {"its own body grown into its neighbour's",
       [](NavAgent& resting, GameObject&, GameObject&) { resting.radius = 1.0f; }},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    world().reset();
    GameObject* ground = world().createObject("Ground");
    ground->addComponent<engine::NavArea>();
    GameObject* body = world().createObject("Body");
    body->setLocalPosition({5, 0, 0});
    body->addComponent<NavController>();
    NavAgent* a = unit("A", {0, 0, 0});
    walkTo(a, {0, 0, 0});
    NavAgent* neighbour = unit("B", {0, 0, 1.2f});  // a gap of 0.2 between the bodies
    walkTo(neighbour, {0, 0, 1.2f});
    stepFrames(10);
    ASSERT_TRUE(a->resting());
    ASSERT_EQ(a->position(), glm::vec3(0));
    c.change(*a, *body, *ground);
    stepFrames(5);
    EXPECT_GT(flatDistance(a->position(), {0, 0, 0}), 0.01f);
  }
}
