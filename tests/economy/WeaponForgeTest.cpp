// The armoury's forge: weapons made from stored food onto boxes used as a stack, taken by
// new soldiers (who are equipped at the armoury's level), re-modelled on a new armoury
// level, and a forge that runs out of boxes or of its stage's number.
#include <gtest/gtest.h>

#include "economy/建筑.h"
#include "economy/武器盒.h"
#include "economy/资源进度条.h"
#include "economy/造兵控制.h"
#include "economy/造武器控制.h"
#include "economy/造武器触发器.h"
#include "platform/ui/GObject.h"
#include "tests/economy/ProductionFixture.h"

using engine::GameObject;

namespace {
// The forge from SetUp starts unbuilt with an empty store. A test calls build() to set level and
// food, then run() to let weapons appear, and compares boxes() with the expected row.
class WeaponForge : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    forge = &armoury();
    stepFrames(1);
  }
  void build(int level, int food) {
    building(*forge).当前等级 = level;
    stock(*forge, food);
  }
  [[nodiscard]] int stored() const { return forge->_造武器触发器->食物; }

  /// What lies on each box: the weapon's name, or "" for an empty box.
  [[nodiscard]] std::vector<std::string> boxes() const {
    // Each call also checks that a box's flag agrees with its children and that it holds at most
    // one weapon, so every comparison of the contents tests that too.
    std::vector<std::string> out;
    for (const auto& box : forge->武器盒列表) {
      const auto& children = box->gameObject().children();
      EXPECT_EQ(box->存在武器, !children.empty());
      EXPECT_LE(children.size(), 1u);
      out.push_back(children.empty() ? "" : children.front()->name);
    }
    return out;
  }
  /// Weapon models anywhere in the scene but on a box.
  [[nodiscard]] int strayWeapons() const {
    // Looks at root objects only. The armoury is left out by name because 武器库 begins with the same
    // prefix as the weapons.
    int n = 0;
    for (GameObject* root : engine::World::get().roots())
      n += root->name.starts_with("武器") && root->name != "武器库";
    return n;
  }

  造武器控制* forge = nullptr;
};
using Boxes = std::vector<std::string>;
}  // namespace

TEST_F(WeaponForge, FillsTheBoxesInOrderThenStopsForTheStage) {
  EXPECT_FALSE(forge->_资源进度条->gameObject().activeSelf());
  EXPECT_EQ(forge->_造武器触发器->最大值, 20);
  build(1, 20);
  struct Checkpoint {
    double at;
    Boxes lying;
    int food;
  };
  // One weapon takes 2 s and 5 food, so three are done at 6 s and 20 - 15 = 5 food is left. That
  // would pay for a fourth, but the limit of 3 stops the forge.
  const Checkpoint checkpoints[] = {
      {1.75, {"", "", ""}, 20},
      {2, {"武器1", "", ""}, 15},
      {6, {"武器1", "武器1", "武器1"}, 5},
      {20, {"武器1", "武器1", "武器1"}, 5},
  };
  double now = 0;
  for (const Checkpoint& c : checkpoints) {
    SCOPED_TRACE(std::to_string(c.at) + " s");
    run(c.at - now);
    now = c.at;
    EXPECT_EQ(boxes(), c.lying);
    EXPECT_EQ(stored(), c.food);
    EXPECT_EQ(forge->_资源进度条->资源数量->text(), std::to_string(c.food));
  }
  EXPECT_TRUE(forge->_资源进度条->gameObject().activeSelf());
  EXPECT_EQ(forge->当前存在数量, 3);

  // Soldiers take from the newest box back to the first; taking does not let it make more.
  const Boxes afterEachTake[] = {{"武器1", "武器1", ""}, {"武器1", "", ""}, {"", "", ""}};
  for (const Boxes& expected : afterEachTake) {
    EXPECT_TRUE(forge->拿走武器());
    EXPECT_EQ(boxes(), expected);
  }
  EXPECT_FALSE(forge->拿走武器());
  // Free boxes and 5 food would allow another weapon here. None comes, because 当前存在数量 counts the
  // weapons made and taking one does not lower it.
  run(10);
  EXPECT_EQ(boxes(), (Boxes{"", "", ""}));
  EXPECT_EQ(stored(), 5);
  stepFrames(1);
  EXPECT_EQ(strayWeapons(), 0) << "taken weapons are destroyed";
}

TEST_F(WeaponForge, AnArmouryLaidOutAsBuiltTakesItsStoreCap) {
  造武器控制& built = armoury();
  building(built).当前等级 = 1;  // before its first frame, as a scene would lay it out
  stepFrames(1);
  EXPECT_EQ(built._造武器触发器->最大值, 20);
  EXPECT_TRUE(built._资源进度条->gameObject().activeSelf());
}

TEST_F(WeaponForge, TakingWithNothingMadeChangesNothing) {
  build(1, 0);
  run(1);
  // A failed take must not move the forge's place in the box list, or the next weapon would miss
  // the first box.
  EXPECT_FALSE(forge->拿走武器());
  EXPECT_EQ(forge->当前存在数量, 0);
  stock(*forge, 5);
  run(2);
  EXPECT_EQ(boxes(), (Boxes{"武器1", "", ""})) << "the first weapon still goes on the first box";
}

TEST_F(WeaponForge, TheTimerStandsStillWhileTheStoreIsShortOfOneWeapon) {
  // One unit short of the 5 a weapon needs, so 5 s pass without the timer leaving 0.
  build(1, 4);
  run(5);
  EXPECT_DOUBLE_EQ(forge->计时(), 0);
  EXPECT_EQ(boxes(), (Boxes{"", "", ""}));
  士兵& h = hero(0, 1);
  walkInto(*forge->_造武器触发器);  // the fifth unit of food
  ASSERT_TRUE(stepUntil([&] { return stored() == 5; }, 1, STEP));
  EXPECT_EQ(h.食物, 0);
  // The full 2 s run from the end of the frame that brought the fifth unit: nothing after 1.75 s,
  // a weapon 0.25 s later.
  run(1.75);
  EXPECT_EQ(boxes(), (Boxes{"", "", ""}));
  run(0.25);
  EXPECT_EQ(boxes(), (Boxes{"武器1", "", ""}));
  EXPECT_EQ(stored(), 0);
}

TEST_F(WeaponForge, ANewSoldierTakesTheNewestWeaponAndIsEquippedAtTheArmourysLevel) {
  // Five food make exactly one weapon, so only the first of the two soldiers below finds one.
  build(2, 5);
  run(2);
  ASSERT_EQ(boxes(), (Boxes{"武器2", "", ""}));
  造兵控制& b = barracks();
  stepFrames(1);
  building(b).当前等级 = 1;
  // Ten food pay for two soldiers, which is also the cap at level 1. The first is equipped at
  // armoury level 2, the second finds the boxes empty and gets level 0.
  stock(b, 10);
  struct Soldier {
    Boxes left;
    const char* equipped;
  };
  const Soldier made[] = {{{"", "", ""}, "生成士兵 Prefab/步兵1 武器库等级 2"},
                          {{"", "", ""}, "生成士兵 Prefab/步兵1 武器库等级 0"}};
  for (const Soldier& s : made) {
    // Cleared each round so that the logged line can only come from that round's soldier.
    engine::Log::clear();
    run(3);
    EXPECT_EQ(boxes(), s.left);
    EXPECT_TRUE(logged(s.equipped)) << s.equipped;
  }
  EXPECT_EQ(b.当前存在士兵数, 2);
  EXPECT_EQ(forge->当前存在数量, 1);
}

TEST_F(WeaponForge, ANewArmouryLevelRemodelsOnlyTheWeaponsLyingOnBoxes) {
  build(1, 10);
  run(4);
  ASSERT_EQ(boxes(), (Boxes{"武器1", "武器1", ""}));
  building(*forge).当前等级 = 2;
  // Writing the level alone is not relied on to change the models; this call does it at once, as
  // the boxes are compared before another frame is stepped.
  building(*forge).升级触发();
  EXPECT_EQ(boxes(), (Boxes{"武器2", "武器2", ""}));
  stepFrames(1);
  EXPECT_EQ(strayWeapons(), 0);
  EXPECT_EQ(forge->当前存在数量, 2) << "re-modelling makes no weapon";
}

TEST_F(WeaponForge, WithNoFreeBoxTheWeaponWaitsAndItsFoodStaysInStore) {
  forge->最大制造数 = 5;  // more than the three boxes hold
  build(1, 20);
  // The fourth weapon is due at 8 s with no box free. Food is paid only when a weapon is laid
  // down, so 20 - 3 * 5 = 5 stays in store.
  run(10);
  EXPECT_EQ(boxes(), (Boxes{"武器1", "武器1", "武器1"}));
  EXPECT_EQ(forge->当前存在数量, 3);
  EXPECT_EQ(stored(), 5);
  EXPECT_EQ(strayWeapons(), 0);
  EXPECT_EQ(errorCount(), 0);

  // A box freed by a soldier takes the weapon that was due, at once.
  ASSERT_TRUE(forge->拿走武器());
  // A single frame of 0.25 s is far short of the 2 s a weapon takes, so it can appear only if the
  // timer had already run out.
  stepFrames(1, STEP);
  EXPECT_EQ(boxes(), (Boxes{"武器1", "武器1", "武器1"}));
  EXPECT_EQ(forge->当前存在数量, 4);
  EXPECT_EQ(stored(), 0);
}

TEST_F(WeaponForge, ALevelWithoutAWeaponModelMakesNothingAndIsReportedOnce) {
  struct Case {
    const char* what;
    std::vector<engine::AssetPath> models;
    const char* error;
  };
  // Level 2 reads the third entry of the list. The first row has only two entries; the second has
  // a third one that names a template not written by the fixture.
  const Case cases[] = {
      {"list too short",
       {{"Prefab/测试/武器0"}, {"Prefab/测试/武器1"}},
       "no weapon model for armoury level 2"},
      {"template missing", {{}, {}, {"Prefab/测试/无此武器"}}, "Prefab/测试/无此武器"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::clear();
    造武器控制& other = armoury();
    other.武器列表 = c.models;
    stepFrames(1);
    building(other).当前等级 = 2;
    stock(other, 20);
    // Time and food for several weapons, so a fault reported at each attempt would show up as more
    // than one error.
    run(10);
    EXPECT_EQ(other.当前存在数量, 0);
    EXPECT_EQ(other._造武器触发器->食物, 20);
    EXPECT_EQ(timesLogged(c.error), 1);
    EXPECT_EQ(errorCount(), 1);
    // Removed so that the next row's armoury, placed on the same spot, is the only built one.
    world().destroy(&building(other).gameObject());
    stepFrames(1);
  }
}

TEST_F(WeaponForge, ABoxLaysTheWeaponAtItsCentreAtTheWeaponsOwnSizeAndReplacesTheOldOne) {
  writeAsset("Prefab/测试/大武器.json", R"({"name":"大武器","scale":[3,3,3]})");
  武器盒& box = *forge->武器盒列表[1];
  // The box's scale of 2 must not reach the weapon. Its own scale is 3, so the first column of its
  // world matrix has to be (3, 0, 0) and not (6, 0, 0).
  box.gameObject().setLocalScale(glm::vec3(2.0f));
  ASSERT_TRUE(box.生成({"Prefab/测试/武器1"}));
  // The old weapon has to leave the box within this call, since the children are counted without
  // stepping a frame.
  ASSERT_TRUE(box.生成({"Prefab/测试/大武器"}));
  ASSERT_EQ(box.gameObject().children().size(), 1u);
  GameObject* weapon = box.gameObject().children().front();
  EXPECT_EQ(weapon->name, "大武器");
  EXPECT_EQ(weapon->localPosition(), glm::vec3(0.0f));
  EXPECT_LT(glm::distance(weapon->position(), box.position()), 1e-4f);
  EXPECT_LT(glm::distance(glm::vec3(weapon->worldMatrix()[0]), glm::vec3(3, 0, 0)), 1e-4f);

  EXPECT_FALSE(box.生成({"Prefab/测试/无此武器"}));
  EXPECT_EQ(box.gameObject().children().front(), weapon)
      << "a model that cannot be copied keeps the old one";
  box.拿走武器();
  // The second call finds the box already empty and must change nothing.
  box.拿走武器();
  EXPECT_TRUE(box.gameObject().children().empty());
  EXPECT_FALSE(box.存在武器);
}
