// A friendly soldier in battle: it hunts the nearest living enemy (the first of equals),
// strikes through its attack clip's hit, moves on when the target falls, and on its own
// death leaves the battle at once and its body three seconds later.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/GameGlobal.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMove.h"
#include "tests/units/UnitFixture.h"
#include "units/友方人工智能.h"
#include "units/敌方人工智能.h"

using engine::GameObject;
using 状态 = 友方人工智能::人工智能状态机;
using 敌状态 = 敌方人工智能::人工智能状态机;

namespace {
class FriendlyAi : public UnitTest {
 protected:
  GameObject* standingEnemy(glm::vec3 at, float health = 100) {
    GameObject* e = spawn("敌", at);
    unit(e).警戒距离 = 0.01f;                      // holds its ground whatever comes
    unit(e).生命值 = unit(e).最大生命值 = health;  // its start refills it to the maximum
    return e;
  }
  static 友方人工智能& ai(GameObject* o) { return *o->getComponent<友方人工智能>(); }
};
}  // namespace

TEST_F(FriendlyAi, HuntsTheNearestEnemyStrikesAndMovesOnWhenItFalls) {
  GameObject* s = spawn("兵", {0, 0, 0});
  GameObject* first = standingEnemy({6, 0, 0}, 15);
  GameObject* tie = standingEnemy({-6, 0, 0});
  GameObject* far = standingEnemy({0, 0, 12});
  stepFrames(1);
  ai(s).开干();
  stepFrames(1);
  EXPECT_EQ(ai(s).当前状态(), 状态::追击);
  EXPECT_EQ(ai(s).当前敌人(), first) << "of two equally near enemies the earlier listed";
  EXPECT_EQ(anim(s), "跑步");

  ASSERT_TRUE(stepUntil([&] { return ai(s).当前状态() == 状态::攻击; }, 3));
  EXPECT_LE(glm::distance(s->position(), first->position()), 1.5f);
  ASSERT_TRUE(stepUntil([&] { return unit(first).生命值 < 15; }, 2)) << "the hit lands";
  EXPECT_FLOAT_EQ(unit(first).生命值, 5);
  EXPECT_EQ(GameGlobal::投石车目标位置.get(), first);
  EXPECT_TRUE(GameGlobal::投石车攻击);

  ASSERT_TRUE(stepUntil([&] { return unit(first).生命值 <= 0; }, 3));
  ASSERT_TRUE(stepUntil([&] { return ai(s).当前敌人() != first; }, 1));
  EXPECT_EQ(ai(s).当前状态(), 状态::追击) << "the fallen target is let go";
  stepFrames(1);
  EXPECT_EQ(ai(s).当前敌人(), tie) << "the next nearest living enemy";
  (void)far;
}

TEST_F(FriendlyAi, DeathLeavesTheBattleAtOnceAndTheBodyGoesThreeSecondsLater) {
  GameObject* s = spawn("兵", {0, 0, 0});
  GameObject* enemy = standingEnemy({20, 0, 0});
  stepFrames(1);
  unit(enemy).生命值 = 60;
  GameGlobal::友方列表.emplace_back(s);
  GameGlobal::战斗中 = true;
  ai(s).开干();
  stepFrames(1);

  s->sendMessage("受伤", 100.0f);
  s->sendMessage("受伤", 30.0f);  // a second blow in the same frame finds it dead
  EXPECT_FLOAT_EQ(unit(s).生命值, 0);
  EXPECT_TRUE(GameGlobal::友方列表.empty());
  EXPECT_FALSE(GameGlobal::战斗中) << "the last friendly fell: the battle is lost";
  EXPECT_FLOAT_EQ(unit(enemy).生命值, 100) << "the enemies withdraw with full health";
  EXPECT_EQ(enemy->getComponent<敌方人工智能>()->当前状态, 敌状态::返回初始点);
  EXPECT_FALSE(unit(s).avoidController->enabled());

  stepFrames(1);
  EXPECT_EQ(ai(s).当前状态(), 状态::死亡);
  EXPECT_EQ(anim(s), "死亡");
  EXPECT_FALSE(unit(s).agent->enabled());

  engine::Ref<GameObject> body(s);
  stepFrames(170);
  EXPECT_TRUE(body.exists());
  stepFrames(15);
  EXPECT_FALSE(body.exists());
}

// How a soldier in a chase takes the loss of its target. With no enemy left it settles where
// it stands in its idle pose; it never walks on to where the last target was.
struct TargetLoss {
  const char* name;
  bool otherEnemyLeft;  // a second camp stays, far off to the other side
  bool byBattleWin;     // the target falls to a blow in battle; else its body is destroyed
};

class FriendlyAiTargetLoss : public FriendlyAi, public ::testing::WithParamInterface<TargetLoss> {};

TEST_P(FriendlyAiTargetLoss, WithNoEnemyLeftTheSoldierSettles) {
  const TargetLoss c = GetParam();
  GameObject* s = spawn("兵", {0, 0, 0});
  GameObject* camp = world().createObject("营");
  GameObject* target = standingEnemy({20, 0, 0});
  target->setParent(camp, true);
  arm(*camp);
  GameObject* other = c.otherEnemyLeft ? standingEnemy({-30, 0, 0}) : nullptr;
  stepFrames(1);
  GameGlobal::友方列表.emplace_back(s);
  GameGlobal::战斗中 = true;
  ai(s).开干();
  stepFrames(1);
  if (other) {
    // Held first, so the chase is after the camp, not the nearer of the two.
    ASSERT_EQ(ai(s).当前敌人(), target);
  }
  stepFrames(30);  // on its way, halfway there
  ASSERT_EQ(ai(s).当前敌人(), target);

  if (c.byBattleWin) {
    target->sendMessage("受伤", 1000.0f);
  } else {
    world().destroy(camp);  // a camp wiped with its bodies
  }
  stepFrames(2);
  if (other) {
    EXPECT_EQ(ai(s).当前敌人(), other) << "the next living enemy";
    EXPECT_EQ(ai(s).当前状态(), 状态::追击);
    return;
  }
  const glm::vec3 settled = s->position();
  stepFrames(120);
  EXPECT_EQ(ai(s).当前状态(), 状态::搜索敌人);
  EXPECT_EQ(anim(s), "待机");
  EXPECT_LT(glm::distance(s->position(), settled), 0.5f) << "it stands still";
  EXPECT_LT(s->position().x, 15.0f) << "it did not walk on to the fallen target";
}

INSTANTIATE_TEST_SUITE_P(Cases, FriendlyAiTargetLoss,
                         ::testing::Values(TargetLoss{"CampDestroyed", false, false},
                                           TargetLoss{"BattleWonWithoutLoss", false, true},
                                           TargetLoss{"CampDestroyedWithAnotherLeft", true, false}),
                         [](const ::testing::TestParamInfo<TargetLoss>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(FriendlyAi, IdleSoldiersGiveWayToTheHeroAndFightersHoldTheirGround) {
  // The hero boxed in by a ring of his own idle soldiers (after a battle) walks out.
  std::vector<GameObject*> ring;
  for (int i = 0; i < 9; ++i) {
    const float a = glm::radians(40.0f * static_cast<float>(i));
    ring.push_back(spawn("兵", {std::cos(a) * 1.0f, 0, std::sin(a) * 1.0f}));
  }
  GameObject* hero = world().createObject("主角");
  hero->addComponent<engine::NavController>()->radius = 0.5f;
  stepFrames(2);
  glm::vec3 at(0.0f);
  for (int i = 0; i < 40; ++i) at = engine::navMove(hero, at, at + glm::vec3(0, 0, 0.25f), 0.5f);
  EXPECT_GT(at.z, 5.0f) << "the idle soldiers held the hero in";

  standingEnemy({0, 0, 30});
  for (GameObject* s : ring) ai(s).开干();
  stepFrames(2);
  for (GameObject* s : ring) {
    ASSERT_EQ(ai(s).当前状态(), 状态::追击);
    EXPECT_FALSE(s->getComponent<engine::NavController>()->givesWay) << "a fighter stands firm";
  }
}
