// The catapult tower lobs at the enemy the friendly side is fighting, once built, one shot
// per interval; where a shot comes down it hurts the listed enemies within 3 units in 3D by
// the damage of the tower's level.
#include <gtest/gtest.h>

#include <optional>

#include "core/GameGlobal.h"
#include "economy/建筑.h"
#include "platform/assets/SceneLoader.h"
#include "platform/scene/Time.h"
#include "tests/units/UnitFixture.h"

using engine::GameObject;

namespace {
constexpr float HEALTH = 1000;
constexpr float LEVEL_1_DAMAGE = 40;  // the shipped tower's first level

constexpr double TOWER_INTERVAL = 3.0;  ///< the template's 攻击间隔, seconds

class CatapultTower : public UnitTest {
 protected:
  GameObject* enemy(glm::vec3 at) {
    GameObject* e = spawn("敌", at);
    unit(e).最大生命值 = HEALTH;
    return e;
  }
  /// Seconds until the tower's first projectile appears, if it does within the time.
  std::optional<double> firstShot(double within) {
    const double from = engine::Time::time();
    if (!stepUntil([&] { return world().find("投石塔炮弹") != nullptr; }, within)) {
      return std::nullopt;
    }
    return engine::Time::time() - from;
  }
};
}  // namespace

TEST_F(CatapultTower, LobsAtTheEnemyBeingFoughtOnceBuiltAndHitsWhatIsCloseWhereItLands) {
  struct TowerCase {
    const char* name;
    int level;
    bool fighting;
    double targetFrom;  ///< seconds from the start; negative: never
    std::optional<double> firstShot;
  };
  const TowerCase cases[] = {
      {"built, fighting, a target: at once", 1, true, 0, 0.0},
      {"not built", 0, true, 0, std::nullopt},
      {"no fight on", 1, false, 0, std::nullopt},
      {"no target ever", 1, true, -1, std::nullopt},
      {"a target from 0.5 s: the skipped shot waits out its interval", 1, true, 0.5,
       TOWER_INTERVAL},
  };
  for (const TowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GameObject* tower = engine::SceneLoader::instantiate("Prefab/投石车/投石塔");
    ASSERT_TRUE(tower);
    tower->getComponent<建筑>()->当前等级 = c.level;
    GameObject* target = enemy({0, 0, 25});
    GameObject* close = enemy({2.5f, 0, 25});
    GameObject* aside = enemy({3.5f, 0, 25});
    GameObject* above = enemy({0, 0, 25});
    stepFrames(1);
    {
      glm::vec3 v = above->localPosition();
      v.y = 3.5f;
      above->setLocalPosition(v);
    }  // 3.5 away in 3D, none on the ground
    GameGlobal::投石车攻击 = c.fighting;
    if (c.targetFrom == 0) GameGlobal::投石车目标位置 = target;
    if (c.targetFrom > 0) {
      stepUntil([] { return false; }, c.targetFrom - 1.0 / 60);
      ASSERT_FALSE(world().find("投石塔炮弹"));
      GameGlobal::投石车目标位置 = target;
    }
    auto shot = firstShot(TOWER_INTERVAL + 0.5);
    ASSERT_EQ(shot.has_value(), c.firstShot.has_value());
    if (!shot) continue;
    EXPECT_NEAR(*shot + std::max(0.0, c.targetFrom), *c.firstShot, 2.5 / 60);
    // The curve takes 2.5 s; the target has not moved, so it comes down on it.
    ASSERT_TRUE(stepUntil([&] { return unit(target).生命值 < HEALTH; }, 2.6));
    EXPECT_FLOAT_EQ(unit(target).生命值, HEALTH - LEVEL_1_DAMAGE);
    EXPECT_FLOAT_EQ(unit(close).生命值, HEALTH - LEVEL_1_DAMAGE);
    EXPECT_FLOAT_EQ(unit(aside).生命值, HEALTH);
    EXPECT_FLOAT_EQ(unit(above).生命值, HEALTH);
  }
}
