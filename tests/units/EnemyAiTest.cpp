// An enemy guards its home point: it sees the hero up to its alert distance, chases and
// strikes, gives up past its leash and walks home ignoring blows, and on death leaves its
// body behind and the enemy list at once.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "economy/金钱.h"
#include "tests/units/UnitFixture.h"
#include "units/敌方人工智能.h"

using engine::GameObject;
using 状态 = 敌方人工智能::人工智能状态机;

namespace {
class EnemyAi : public UnitTest {
 protected:
  static 敌方人工智能* ai(GameObject* o) { return o->getComponent<敌方人工智能>(); }
};

class AlertDistance : public EnemyAi, public ::testing::WithParamInterface<float> {};
}  // namespace

TEST_P(AlertDistance, TheGuardSeesTheHeroUpToItsAlertDistance) {
  const float away = GetParam();
  GameObject* e = spawn("敌", {0, 0, 0});
  GameObject* hero = spawn("主角", {away, 0, 0});
  stepFrames(1);
  EXPECT_EQ(ai(e)->当前状态, 状态::警戒) << "home already: on guard after the first frame";
  stepFrames(1);
  if (away <= 10) {
    EXPECT_EQ(ai(e)->当前敌人.get(), hero);
    EXPECT_EQ(ai(e)->当前状态, 状态::追击) << "seen, but beyond reach: it runs at him";
  } else {
    EXPECT_EQ(ai(e)->当前状态, 状态::警戒);
    EXPECT_FALSE(ai(e)->当前敌人);
  }
}

INSTANTIATE_TEST_SUITE_P(AroundTheLimit, AlertDistance, ::testing::Values(10.0f, 10.05f));

TEST_F(EnemyAi, ChasesTheHeroAndStrikesThroughTheHitEvent) {
  GameObject* e = spawn("敌", {0, 0, 0});
  GameObject* hero = spawn("主角", {6, 0, 0});
  stepFrames(2);
  ASSERT_TRUE(stepUntil([&] { return ai(e)->当前状态 == 状态::攻击; }, 3));
  ASSERT_TRUE(stepUntil([&] { return unit(hero).生命值 < 100; }, 2));
  EXPECT_FLOAT_EQ(unit(hero).生命值, 90);
  EXPECT_EQ(anim(e), "攻击");
}

TEST_F(EnemyAi, PastItsLeashItWalksHomeIgnoringBlowsAndGuardsWithWhatItHasLeft) {
  GameObject* e = spawn("敌", {0, 0, 0});
  GameObject* bait = spawn("兵", {6, 0, 0});
  unit(bait).生命值 = 1000;
  stepFrames(1);
  GameGlobal::友方列表.emplace_back(bait);
  stepFrames(1);
  EXPECT_EQ(ai(e)->当前状态, 状态::追击);
  EXPECT_EQ(ai(e)->当前敌人.get(), bait);

  // The bait keeps running off; the chase stops once the enemy is 20 from home.
  ASSERT_TRUE(stepUntil(
      [&] {
        bait->setPosition(e->position() + glm::vec3(4, 0, 0));
        return ai(e)->当前状态 == 状态::返回初始点;
      },
      10));
  EXPECT_GT(ai(e)->初始点距离, 20.0f);
  EXPECT_FALSE(ai(e)->当前敌人) << "the chase forgets its target";

  bait->setPosition({-30, 0, 0});  // out of sight from home
  stepFrames(1);
  e->sendMessage("受伤", 30.0f);
  stepFrames(5);
  EXPECT_EQ(ai(e)->当前状态, 状态::返回初始点) << "blows on the way home change nothing";
  ASSERT_TRUE(stepUntil([&] { return ai(e)->当前状态 == 状态::警戒; }, 10));
  EXPECT_LE(glm::length(e->position()), 1.2f);
  EXPECT_FLOAT_EQ(unit(e).生命值, 70) << "no healing on the way home";
  EXPECT_EQ(anim(e), "待机");
}

TEST_F(EnemyAi, ADeadEnemyLeavesItsBodyAndTheListAtItsNextFrame) {
  GameObject* e = spawn("敌", {0, 0, 0});
  unit(e).死亡掉落金币 = 2;
  stepFrames(1);
  ASSERT_EQ(GameGlobal::敌人列表.size(), 1u);
  e->sendMessage("受伤", 120.0f);
  EXPECT_FLOAT_EQ(unit(e).生命值, 0);
  EXPECT_EQ(anim(e), "死亡");
  EXPECT_FALSE(unit(e).agent->enabled());
  EXPECT_EQ(GameGlobal::敌人列表.size(), 1u) << "listed, dead, until its own next frame";

  stepFrames(1);
  EXPECT_TRUE(GameGlobal::敌人列表.empty());
  EXPECT_EQ(ai(e), nullptr) << "the mind is gone";
  ASSERT_NE(e->getComponent<士兵>(), nullptr) << "the body stays";
  EXPECT_FALSE(unit(e).avoidController->enabled());
  EXPECT_EQ(world().findObjectsOfType<金钱>().size(), 2u);
}

// An enemy's home and death hold whatever reaches it: a withdrawal after its death in the
// same frame does not raise it, and a mind added to a revived body that fell away from home
// measures its leash from the home it walks back to.
class EnemyAiCases;
struct EnemyCase {
  const char* name;
  void (*run)(EnemyAiCases& t);
};

class EnemyAiCases : public EnemyAi, public ::testing::WithParamInterface<EnemyCase> {
 public:
  using EnemyAi::ai;
  using UnitTest::arm;
  using UnitTest::spawn;
  using UnitTest::stepFrames;
  using UnitTest::stepUntil;
  using UnitTest::unit;
  using UnitTest::world;
};

TEST_P(EnemyAiCases, Holds) {
  GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyAiCases,
    ::testing::Values(
        EnemyCase{"AWithdrawalAfterItsDeathInTheSameFrameLeavesItDead",
                  [](EnemyAiCases& f) {
                    GameObject* e = f.spawn("敌", {0, 0, 0});
                    f.stepFrames(1);
                    e->sendMessage("受伤", 1000.0f);
                    e->sendMessageUpwards("撤回初始位置");  // a lost battle, later that frame
                    EXPECT_FLOAT_EQ(f.unit(e).生命值, 0);
                    f.stepFrames(1);
                    EXPECT_EQ(f.ai(e), nullptr) << "its death went on";
                    EXPECT_TRUE(GameGlobal::敌人列表.empty());
                  }},
        EnemyCase{"ARevivedEnemyMeasuresItsLeashFromHome",
                  [](EnemyAiCases& f) {
                    GameObject* root = f.world().createObject("营");
                    f.spawn("敌", {0, 0, 0}, root);
                    GameObject* e = f.spawn("敌", {3, 0, 0}, root);
                    统计敌人数量& counter = f.arm(*root);
                    f.stepFrames(1);
                    e->setPosition({15, 0, 0});  // it chased someone out there and fell
                    e->sendMessage("受伤", 1000.0f);
                    f.stepFrames(1);
                    counter.敌人复活时间 = 0;
                    f.stepFrames(2);
                    ASSERT_NE(f.ai(e), nullptr) << "revived";
                    EXPECT_EQ(f.ai(e)->初始位置, glm::vec3(3, 0, 0));
                    EXPECT_NEAR(f.ai(e)->初始点距离, 12, 0.5f);
                    ASSERT_TRUE(f.stepUntil([&] { return f.ai(e)->当前状态 == 状态::警戒; }, 10));
                    EXPECT_LT(f.ai(e)->初始点距离, 1.2f) << "home is where the leash starts";
                  }}),
    [](const ::testing::TestParamInfo<EnemyCase>& p) { return std::string(p.param.name); });
