// Navigation data out of the world's bounds (a camp scaled to zero, a position of 1e39, a
// NaN size): the object is left out with one error for its whole life, and every other unit
// walks on as if it were not there.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMove.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::NavAgent;
using engine::NavArea;
using engine::NavController;
using engine::NavObstacle;

namespace {
// Feeds navigation one broken object at a time and checks that a healthy unit still arrives. Each
// row of BOUNDS_CASES pairs a function that lays out the bad object with the error it must cause;
// the parameterised test places its walker first, calls the row's function, then runs 120 frames,
// or two seconds. The final test puts the same kind of bad values directly to navMove, which
// answers at once without any frames.
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

class BoundsNav : public TestWorld {
 public:  // the cases' layouts call these
  // `at` is set after parenting, so it is a position in the parent's space. The controller takes
  // the agent's radius so that both describe one body.
  NavAgent* unit(const std::string& name, glm::vec3 at, GameObject* parent = nullptr) {
    GameObject* o = world().createObject(name);
    if (parent) o->setParent(parent, false);
    o->setLocalPosition(at);
    auto* a = o->addComponent<NavAgent>();
    o->addComponent<NavController>()->radius = a->radius;
    return a;
  }
  static void walkTo(NavAgent* a, glm::vec3 target) {
    a->setTarget(target);
    a->recalculate();
  }
  GameObject* thing(const std::string& name, glm::vec3 at) {
    GameObject* o = world().createObject(name);
    o->setLocalPosition(at);
    return o;
  }
};

// `lay` is a plain function pointer, so a row's lambda may capture nothing and works through the
// fixture passed to it.
struct BoundsCase {
  const char* name;
  void (*lay)(BoundsNav&);
  const char* error;  ///< logged exactly once over all the frames
};

// Tells only NaN and infinity apart from numbers: 1e30 passes although it is far out of bounds.
bool finite(glm::vec3 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

const BoundsCase BOUNDS_CASES[] = {
    {"AgentInACampScaledToZero",
     [](BoundsNav& t) {
       // Zero scale wipes out the guard's offset: (1, 0, 0) under the camp lands on (20, 0, 20),
       // and no local position could put it anywhere else.
       GameObject* camp = t.thing("Camp", {20, 0, 20});
       camp->setLocalScale(glm::vec3(0.0f));
       BoundsNav::walkTo(t.unit("Guard", {1, 0, 0}, camp), {25, 0, 25});
     },
     "navigation leaves out NavAgent on Camp/Guard: the position it walks to"},
    {"BodyAtAnInfinitePosition",
     [](BoundsNav& t) {
       t.unit("Far", {INF, 0, 0});
     },
     "navigation leaves out NavController on Far: its position"},
    {"BodyFarOutsideTheWorldWouldOverflowTheCellCount",
     [](BoundsNav& t) {
       // Finite on purpose: a check for NaN and infinity alone would let this through.
       t.unit("Far", {1e30f, 0, -1e30f});
     },
     "navigation leaves out NavController on Far: its position"},
    {"AgentWithANaNTarget",
     [](BoundsNav& t) {
       BoundsNav::walkTo(t.unit("Lost", {0, 0, 5}), {NaN, 0, 0});
     },
     "navigation leaves out NavAgent on Lost: its target"},
    {"AgentWithAnInfiniteSpeed",
     [](BoundsNav& t) {
       NavAgent* a = t.unit("Rush", {0, 0, 5});
       a->speed = INF;
       BoundsNav::walkTo(a, {3, 0, 5});
     },
     "navigation leaves out NavAgent on Rush: speed"},
    {"ObstacleWithANaNRadius",
     [](BoundsNav& t) {
       // Halfway along the walker's path from x 0 to 3, so an obstacle wrongly kept could disturb
       // the walk.
       t.thing("Rock", {1.5f, 0, 0})->addComponent<NavObstacle>()->radius = NaN;
     },
     "navigation leaves out NavObstacle on Rock: radius"},
    {"BoxAtAHugePosition",
     [](BoundsNav& t) {
       auto* o = t.thing("Wall", {0, 0, 1e20f})->addComponent<NavObstacle>();
       o->box = true;
     },
     "navigation leaves out NavObstacle on Wall: its position"},
    {"AreaWithAnInfiniteSize",
     [](BoundsNav& t) {
       t.thing("Ground", {0, 0, 0})->addComponent<NavArea>()->halfSize = {INF, 10};
     },
     "navigation leaves out NavArea on Ground: halfSize"},
};
class BoundsNavCases : public BoundsNav, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoundsNavCases, ABadObjectIsLeftOutOnceAndTheOthersWalkOn) {
  const BoundsCase& c = GetParam();
  NavAgent* walker = unit("Walker", {0, 0, 0});
  walkTo(walker, {3, 0, 0});
  c.lay(*this);
  stepFrames(120);
  EXPECT_EQ(timesLogged(c.error), 1) << c.error;
  // The total must be one as well, so a bad object cannot cause a second, differently worded
  // error, nor the walker one of its own.
  EXPECT_EQ(errorCount(), 1);
  EXPECT_TRUE(walker->arrived()) << "at " << walker->position().x << ", " << walker->position().z;
  for (GameObject* r : world().roots()) {
    // Skipped by name, so a new row that places an object out of bounds must reuse one of these
    // names or extend the list.
    if (r->name == "Far" || r->name == "Wall") continue;  // placed out of bounds on purpose
    EXPECT_TRUE(finite(r->position())) << r->name;
    for (GameObject* k : r->children()) EXPECT_TRUE(finite(k->position())) << k->name;
  }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, BoundsNavCases, ::testing::ValuesIn(BOUNDS_CASES),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(BoundsNav, TheMoveQueryStaysPutForAStepOutOfBounds) {
  // One hero serves the three bad queries, which is why they add up to a single logged error.
  GameObject* hero = world().createObject("Hero");
  struct Case {
    glm::vec3 from, to;
    float radius;
  } cases[] = {{{0, 0, 0}, {NaN, 0, 1}, 0.5f},
               {{0, 0, 0}, {1, 0, 1e30f}, 0.5f},
               {{0, 0, 0}, {1, 0, 1}, INF}};
  for (const Case& c : cases) {
    glm::vec3 p = engine::navMove(hero, c.from, c.to, c.radius);
    // Exact equality: a refused step returns the starting point itself, even when only the radius
    // is bad.
    EXPECT_EQ(p, c.from);
  }
  EXPECT_EQ(timesLogged("the move query keeps Hero where it is"), 1) << "once for the object";
  EXPECT_EQ(errorCount(), 1);
  // An earlier refusal does not bar the hero: the next valid step is carried out in full.
  glm::vec3 p = engine::navMove(hero, {0, 0, 0}, {1, 0, 0}, 0.5f);
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
}
