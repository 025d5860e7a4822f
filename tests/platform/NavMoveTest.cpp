// The move query that the joystick moves the hero through: obstacles, other units' bodies
// and the ground's edge stop him and he slides along them; and Game_1's scene declares
// them where they are drawn (trees, stones, tents, the river crossed at the bridge).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/Joystick.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMove.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::NavArea;
using engine::NavController;
using engine::NavObstacle;

namespace {
// Lays out blockers in a test world and walks a disc among them. The helpers are public because
// the case tables call them through a NavMove&, and a class derived from the fixture may not reach
// protected members through a reference to its base.
class NavMove : public TestWorld {
 public:  // the cases' layouts call these
  void area(glm::vec2 half) {
    world().createObject("Ground")->addComponent<NavArea>()->halfSize = half;
  }
  // `radius` describes the round shape and `halfSize` the box, so the cases pass zero for
  // whichever one their shape does not use. `turn` is in degrees about the vertical axis.
  GameObject* obstacle(glm::vec3 at, bool box, float radius, glm::vec2 half, float turn = 0) {
    GameObject* o = world().createObject("Obstacle");
    o->setLocalPosition(at);
    o->setLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
    auto* ob = o->addComponent<NavObstacle>();
    ob->box = box;
    ob->radius = radius;
    ob->halfSize = half;
    return o;
  }
  GameObject* body(glm::vec3 at, float radius = 0.5f) {
    GameObject* o = world().createObject("Unit");
    o->setLocalPosition(at);
    o->addComponent<NavController>()->radius = radius;
    return o;
  }
  /// Walks a disc of radius 0.5 from `from` by `step` per call, `calls` times.
  glm::vec3 walk(const GameObject* self, glm::vec3 from, glm::vec3 step, int calls) {
    glm::vec3 p = from;
    // Each step starts from where the last one was let go, so distance lost to a blocker is never
    // made up.
    for (int i = 0; i < calls; ++i) p = engine::navMove(self, p, p + step, 0.5f);
    return p;
  }
};
}  // namespace

TEST_F(NavMove, BlockersStopTheStepAndItSlidesAlongThem) {
  struct Case {
    const char* name;
    void (*lay)(NavMove&);
    glm::vec3 from, step;
    int calls;
    glm::vec3 expect;  ///< where it ends, within 0.05
  };
  const Case cases[] = {
      {"tree head on",
       [](NavMove& t) {
         t.obstacle({0, 0, 5}, false, 0.5f, {});
       },
       {0, 0, 0},
       {0, 0, 0.25f},
       40,
       {0, 0, 4}},
      {"slides round a tree",
       [](NavMove& t) {
         t.obstacle({0.3f, 0, 5}, false, 0.5f, {});
       },
       {0, 0, 0},
       {0, 0, 0.25f},
       40,
       {-0.7f, 0, 9.24f}},  // past it on the far side, a little way lost to the slide
      {"wall, walked at slant, slides along",
       [](NavMove& t) {
         t.obstacle({0, 0, 5}, true, 0, {20, 1});
       },
       {0, 0, 0},
       {0.2f, 0, 0.2f},
       40,
       {8, 0, 3.5f}},
      {"turned box",
       [](NavMove& t) {
         t.obstacle({0, 0, 5}, true, 0, {0.2f, 3}, 90);
       },
       {0, 0, 0},
       {0, 0, 0.25f},
       40,
       {0, 0, 4.3f}},
      {"long step cannot jump a thin wall",
       [](NavMove& t) {
         t.obstacle({0, 0, 3}, true, 0, {5, 0.1f});
       },
       {0, 0, 0},
       {0, 0, 6},
       1,
       {0, 0, 2.4f}},
      {"ground's edge",
       [](NavMove& t) {
         t.area({10, 10});
       },
       {0, 0, 0},
       {0.25f, 0, 0.1f},
       80,
       {9.5f, 0, 8}},
      {"another unit",
       [](NavMove& t) {
         t.body({0, 0, 3});
       },
       {0, 0, 0},
       {0, 0, 0.25f},
       40,
       {0, 0, 2}},
      {"a dead unit's body is off",
       [](NavMove& t) {
         t.body({0, 0, 3})->getComponent<NavController>()->setEnabled(false);
       },
       {0, 0, 0},
       {0, 0, 0.25f},
       20,
       {0, 0, 5}},
      {"an idle follower's body gives way",
       [](NavMove& t) {
         t.body({0, 0, 3})->getComponent<NavController>()->givesWay = true;
       },
       {0, 0, 0},
       {0, 0, 0.25f},
       20,
       {0, 0, 5}},
      {"open ground", [](NavMove&) {}, {1, 0.5f, 1}, {0.1f, 0, 0}, 10, {2, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().reset();
    c.lay(*this);
    glm::vec3 end = walk(nullptr, c.from, c.step, c.calls);
    EXPECT_NEAR(end.x, c.expect.x, 0.05f);
    EXPECT_NEAR(end.y, c.expect.y, 1e-6f);
    EXPECT_NEAR(end.z, c.expect.z, 0.05f);
  }
}

TEST_F(NavMove, TheJoystickMovesItsNodeThroughTheQueryAndIgnoresItsOwnBody) {
  GameObject* hero = body({0, 0, 0});
  obstacle({0, 0, 4}, false, 0.5f, {});
  auto* stick = world().createObject("Stick")->addComponent<engine::Joystick>();
  stick->target = hero;
  stick->moveSpeed = 15;
  // Gives the stick its first frame before it is held.
  stepFrames(1);
  stick->hold({0, 1});
  stepFrames(60);
  // The tree at 4 stops him at 4 - 0.5 - 0.5 = 3.
  EXPECT_NEAR(hero->position().z, 3.0f, 0.05f);  // his own body does not hold him
  EXPECT_NEAR(hero->position().x, 0.0f, 1e-4f);
}

// A body below the unit (a mount's head) goes where the unit goes: it stops the unit when it
// meets a blocker first and never blocks the unit itself.
TEST_F(NavMove, ABodyTheUnitCarriesIsHeldWithIt) {
  GameObject* rider = body({0, 0, 0});
  GameObject* head = world().createObject("Head", rider);
  head->setLocalPosition({0, 0, 0.7f});
  head->addComponent<NavController>()->radius = 0.4f;
  obstacle({0, 0, 4}, false, 0.5f, {});
  glm::vec3 end = walk(rider, {0, 0, 0}, {0, 0, 0.25f}, 20);
  EXPECT_NEAR(end.z, 4 - 0.5f - 0.4f - 0.7f, 0.02f);
  head->setActive(false);  // dismounted: his own disc again
  end = walk(rider, {0, 0, 0}, {0, 0, 0.25f}, 20);
  EXPECT_NEAR(end.z, 4 - 0.5f - 0.5f, 0.02f);
}

TEST_F(NavMove, Game1sHeroKeepsToTheGroundAndCrossesTheRiverOnlyAtTheBridge) {
  ASSERT_TRUE(world().loadSceneNow("Game_1"));
  stepFrames(2);
  GameObject* hero = world().find("主角");
  ASSERT_NE(hero, nullptr);
  struct Case {
    const char* name;
    glm::vec3 from, step;
    int calls;
    // A condition rather than a point, as most cases only need to show which side of a line the
    // walk ends on.
    bool (*ok)(glm::vec3);
  };
  // The limits allow 0.05 or more of slack on the 0.5 body radius. Unhindered, the river walks
  // would reach 20 + 60 * 0.25 = 35, so passing 33 means the bridge let him over. The edge case
  // also asks for x > 60, so that getting stuck early does not pass.
  const Case cases[] = {
      {"river away from the bridge",
       {10, 0, 20},
       {0, 0, 0.25f},
       60,
       [](glm::vec3 p) { return p.z < 24.5f - 0.45f; }},
      {"river at the bridge", {0, 0, 20}, {0, 0, 0.25f}, 60, [](glm::vec3 p) { return p.z > 33; }},
      {"tree", {15, 0, -14}, {0, 0, 0.25f}, 20, [](glm::vec3 p) { return p.z < -10 - 0.9f; }},
      {"stone", {7, 0, 12}, {0, 0, 0.25f}, 20, [](glm::vec3 p) { return p.z < 16 - 0.9f; }},
      {"tent", {6, 0, 40}, {0, 0, 0.25f}, 40, [](glm::vec3 p) { return p.z < 46 - 1.7f; }},
      {"ground's edge",
       {0, 0, 0},
       {0.25f, 0, -0.25f},
       400,
       [](glm::vec3 p) { return p.x <= 69.5f + 1e-3f && p.z >= -69.5f - 1e-3f && p.x > 60; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hero is passed as `self` so that his own body is no obstacle. Only positions are
    // computed and he is not moved, so the cases need no reset between them.
    glm::vec3 end = walk(hero, c.from, c.step, c.calls);
    EXPECT_TRUE(c.ok(end)) << end.x << ", " << end.z;
  }
}

// Wherever the hero may stand (riding, so the camera is higher), on a phone held upright
// or a wide window, every corner of the view meets drawn ground: no sky past the edge.
TEST_F(NavMove, Game1sGroundFillsTheViewFromEveryPlaceTheHeroCanReach) {
  ASSERT_TRUE(world().loadSceneNow("Game_1"));
  GameObject* rig = world().find("相机移动");
  GameObject* eye = world().find("相机移动/Main Camera");
  GameObject* ground = world().find("地面");
  ASSERT_TRUE(rig && eye && ground);
  auto* camera = eye->getComponent<engine::Camera>();
  auto* area = ground->getComponent<NavArea>();
  ASSERT_TRUE(camera && area);
  std::vector<glm::vec4> drawn;  // {min x, min z, max x, max z} of the ground's planes
  for (const char* name : {"地面", "远处地面"}) {
    GameObject* o = world().find(name);
    ASSERT_NE(o, nullptr) << name;
    for (const engine::MeshPart& p : o->getComponent<engine::MeshRenderer>()->parts) {
      glm::vec3 c = o->position() + p.offset;
      // `size` is the full extent, hence the halves. Rotation and scale are not taken into
      // account, so this holds for level, unturned planes only.
      drawn.emplace_back(c.x - p.size.x / 2, c.z - p.size.z / 2, c.x + p.size.x / 2,
                         c.z + p.size.z / 2);
    }
  }
  auto onGround = [&](glm::vec3 p) {
    for (const glm::vec4& r : drawn)
      if (p.x >= r.x && p.x <= r.z && p.z >= r.y && p.z <= r.w) return true;
    return false;
  };
  // Half the view's height at distance 1, taking the field of view as the full vertical angle; 60
  // degrees would give 0.577.
  float tanV = std::tan(glm::radians(camera->fieldOfView) / 2);
  glm::vec2 reach = area->halfSize - 0.5f;
  for (float widthPerHeight : {390.0f / 844.0f, 16.0f / 9.0f}) {
    // Shares of the reach, scaled back below; the fifth place therefore comes out at x = 0, z =
    // 40.
    for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1),
                             glm::vec2(0, 40.0f / reach.y)}) {
      glm::vec3 hero(corner.x * reach.x, 0, corner.y * reach.y);
      rig->setPosition(hero + glm::vec3(0, 3, 0));
      for (glm::vec2 look :
           {glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
        SCOPED_TRACE(testing::Message()
                     << "widthPerHeight " << widthPerHeight << " hero " << hero.x << "," << hero.z
                     << " view corner " << look.x << "," << look.y);
        // The view looks along its local +z. With unit length, `t` below is a distance along the
        // ray.
        glm::vec3 dir = eye->rotation() *
                        glm::normalize(glm::vec3(look.x * tanV * widthPerHeight, look.y * tanV, 1));
        // Must hold before the division below: a level ray would divide by zero and a rising one
        // would give a negative `t`.
        ASSERT_LT(dir.y, 0.0f) << "the view reaches the sky";
        glm::vec3 from = eye->position();
        // Solves from.y + t * dir.y = 0 for ground at height 0: an eye at 10 with dir.y = -0.5
        // gives 20.
        float t = -from.y / dir.y;
        EXPECT_LT(t, camera->farClip);
        EXPECT_TRUE(onGround(from + dir * t));
      }
    }
  }
}
