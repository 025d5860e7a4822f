// The battle check ends a battle when either side has no living unit left: a won battle
// takes the enemy camp away, a lost one sends the enemies home whole, and outside a
// battle nothing happens.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "tests/units/UnitFixture.h"
#include "units/GameGlobalUnits.h"
#include "units/敌方人工智能.h"

using engine::GameObject;
using 敌状态 = 敌方人工智能::人工智能状态机;

namespace {
class BattleCheck : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    campRoot = world().createObject("营");
    enemy = spawn("敌", {20, 0, 0}, campRoot);
    arm(*campRoot);
    friendly = spawn("兵", {0, 0, 0});
    stepFrames(1);
    GameGlobal::友方列表.emplace_back(friendly);
    GameGlobal::战斗中 = true;
    GameGlobal::投石车攻击 = true;
    GameGlobal::投石车目标位置 = enemy;
  }
  GameObject* campRoot = nullptr;
  GameObject* enemy = nullptr;
  GameObject* friendly = nullptr;
};
}  // namespace

struct Outcome {
  const char* name;
  bool enemyDead, friendDead;
};

class BattleOutcome : public BattleCheck, public ::testing::WithParamInterface<Outcome> {};

TEST_P(BattleOutcome, EachSideGoneEndsTheBattleItsOwnWay) {
  const Outcome c = GetParam();
  engine::Ref<GameObject> camp(campRoot);
  unit(enemy).生命值 = c.enemyDead ? 0.0f : 40.0f;
  unit(friendly).生命值 = c.friendDead ? 0.0f : 40.0f;
  GameGlobalUnits::检测战斗();
  EXPECT_FALSE(GameGlobal::战斗中);
  EXPECT_TRUE(GameGlobal::友方列表.empty());
  EXPECT_FALSE(GameGlobal::投石车攻击);
  EXPECT_FALSE(GameGlobal::投石车目标位置);
  if (!c.enemyDead) {
    EXPECT_FLOAT_EQ(unit(enemy).生命值, 100) << "a lost battle sends the enemies home whole";
    EXPECT_EQ(enemy->getComponent<敌方人工智能>()->当前状态, 敌状态::返回初始点);
  }
  stepFrames(1);
  EXPECT_EQ(camp.exists(), !c.enemyDead) << "a won battle takes the camp away";
  if (c.enemyDead) {
    EXPECT_TRUE(GameGlobal::敌人列表.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, BattleOutcome,
                         ::testing::Values(Outcome{"won", true, false},
                                           Outcome{"lost", false, true},
                                           Outcome{"both", true, true}),
                         [](const ::testing::TestParamInfo<Outcome>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(BattleCheck, OutsideABattleNothingChangesEvenWithEveryoneDead) {
  GameGlobal::战斗中 = false;
  unit(enemy).生命值 = 0;
  unit(friendly).生命值 = 0;
  GameGlobalUnits::检测战斗();
  EXPECT_EQ(GameGlobal::友方列表.size(), 1u);
  EXPECT_TRUE(GameGlobal::投石车攻击);
  stepFrames(1);
  EXPECT_NE(world().find("营"), nullptr);
}

// Either side's last death ends the battle at once, whichever side falls: a battle won
// without a loss ends as surely as a lost one, and the camp's revival may count again.
struct LastDeath {
  const char* name;
  bool enemyFalls;
};

class BattleEndsAtALastDeath : public BattleCheck,
                               public ::testing::WithParamInterface<LastDeath> {};

TEST_P(BattleEndsAtALastDeath, TheBlowThatLeavesASideEmptyEndsTheBattle) {
  const LastDeath c = GetParam();
  engine::Ref<GameObject> camp(campRoot);
  (c.enemyFalls ? enemy : friendly)->sendMessage("受伤", 1000.0f);
  EXPECT_FALSE(GameGlobal::战斗中);
  EXPECT_FALSE(GameGlobal::投石车攻击);
  EXPECT_TRUE(GameGlobal::友方列表.empty());
  stepFrames(1);
  EXPECT_EQ(camp.exists(), !c.enemyFalls);
  if (!c.enemyFalls) {
    EXPECT_FLOAT_EQ(unit(enemy).生命值, 100) << "the enemies go home whole";
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, BattleEndsAtALastDeath,
                         ::testing::Values(LastDeath{"EnemyFalls", true},
                                           LastDeath{"FriendlyFalls", false}),
                         [](const ::testing::TestParamInfo<LastDeath>& p) {
                           return std::string(p.param.name);
                         });
