// An enemy camp revives its dead together 30 s after the first death, counting only
// outside battle, and goes away with every body once its last enemy is dead.
#include <gtest/gtest.h>

#include <functional>

#include "core/GameGlobal.h"
#include "tests/units/UnitFixture.h"
#include "units/GameGlobalUnits.h"
#include "units/敌方人工智能.h"

using engine::GameObject;

namespace {
class EnemyCamp : public UnitTest {
 protected:
  void build(int members) {
    campRoot = world().createObject("营");
    for (int i = 0; i < members; ++i) {
      GameObject* e = spawn("敌", {static_cast<float>(3 * i), 0, 0}, campRoot);
      e->name = "敌" + std::to_string(i);
      e->getComponent<敌方人工智能>()->攻击音效 = engine::AssetPath{"Sound/攻击"};
      enemies.push_back(e);
    }
    counter = &arm(*campRoot);
    stepFrames(1);
  }
  void kill(int i) { enemies[static_cast<std::size_t>(i)]->sendMessage("受伤", 1000.0f); }
  bool alive(int i) const {
    return enemies[static_cast<std::size_t>(i)]->getComponent<敌方人工智能>() != nullptr;
  }

  GameObject* campRoot = nullptr;
  统计敌人数量* counter = nullptr;
  std::vector<GameObject*> enemies;
};
}  // namespace

TEST_F(EnemyCamp, TheDeadComeBackTogetherAfterThirtySecondsOfNoBattle) {
  build(5);
  EXPECT_EQ(counter->最大敌人数量, 5);
  kill(0);
  stepFrames(10 * 60);
  kill(1);
  stepFrames(5 * 60);
  GameGlobal::战斗中 = true;  // 15 s gone; the countdown stands still for 10 s
  stepFrames(10 * 60);
  GameGlobal::战斗中 = false;
  stepFrames(14 * 60 + 30);
  EXPECT_FALSE(alive(0));
  EXPECT_FALSE(alive(1));
  EXPECT_EQ(counter->敌人数量(), 3);

  stepFrames(60);
  ASSERT_TRUE(alive(0));
  ASSERT_TRUE(alive(1));
  stepFrames(1);
  for (int i : {0, 1}) {
    GameObject* e = enemies[static_cast<std::size_t>(i)];
    EXPECT_FLOAT_EQ(unit(e).生命值, unit(e).最大生命值);
    EXPECT_TRUE(unit(e).agent->enabled());
    EXPECT_TRUE(unit(e).avoidController->enabled());
    EXPECT_EQ(e->getComponent<敌方人工智能>()->攻击音效.path, "Sound/攻击");
  }
  EXPECT_EQ(GameGlobal::敌人列表.size(), 5u);
  EXPECT_FLOAT_EQ(counter->敌人复活时间, GameGlobal::敌人复活时间);
}

TEST_F(EnemyCamp, TheCampGoesWithEveryBodyWhenItsLastEnemyDies) {
  build(2);
  EXPECT_EQ(GameGlobalUnits::怪物总数(), 2);
  kill(0);
  stepFrames(2);
  EXPECT_EQ(GameGlobalUnits::怪物总数(), 1);
  engine::Ref<GameObject> camp(campRoot), body(enemies[0]);
  kill(1);
  stepFrames(1);  // the last mind goes
  EXPECT_TRUE(camp.exists());
  stepFrames(1);
  EXPECT_FALSE(camp.exists());
  EXPECT_FALSE(body.exists());
  EXPECT_EQ(GameGlobalUnits::怪物总数(), 0);
}

// The camp counts again only when the world says something was switched, added or
// removed; every such change under the camp shows in the next frame's count.
TEST_F(EnemyCamp, TheCountFollowsEveryChangeUnderTheCamp) {
  build(3);
  GameObject* squad = world().createObject("队", campRoot);
  GameObject* late = nullptr;
  struct Row {
    const char* what;
    std::function<void()> change;
    int live;
  };
  const Row rows[] = {
      {"nothing", [] {}, 3},
      {"an enemy is hidden", [&] { enemies[1]->setActive(false); }, 2},
      {"it is shown again", [&] { enemies[1]->setActive(true); }, 3},
      {"a mind is removed", [&] { world().destroy(enemies[2]->getComponent<敌方人工智能>()); }, 2},
      {"an enemy joins a group",
       [&] {
         late = spawn("敌", {0, 0, 9}, squad);
       },
       3},
      {"the group is hidden", [&] { squad->setActive(false); }, 2},
      {"the group is shown", [&] { squad->setActive(true); }, 3},
      {"the newcomer's mind is switched off",
       [&] { late->getComponent<敌方人工智能>()->setEnabled(false); }, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.change();
    stepFrames(2);
    EXPECT_EQ(counter->敌人数量(), row.live);
  }
}
