// A hit lands on the life it was swung at and only within the attacker's reach (its attack
// range and a small margin): a unit that walked off, or a hero who fell and came back at
// his start while the swing was under way, takes nothing from it.
#include <gtest/gtest.h>

#include "tests/units/UnitFixture.h"
#include "units/敌方人工智能.h"

using engine::GameObject;

namespace {
struct HitCase {
  const char* name;
  bool heroSwings;       // the hero at an enemy; else an enemy at the hero
  glm::vec3 moveBy;      // where the target is put once the swing has begun
  bool fallsAndReturns;  // the hero target dies and is back at his start, within reach
  bool lands;
};

class HitValidity : public UnitTest, public ::testing::WithParamInterface<HitCase> {};
}  // namespace

TEST_P(HitValidity, TheSwingLandsOnlyOnTheSameLifeWithinReach) {
  const HitCase c = GetParam();
  GameObject* hero = spawn("主角", {1, 0, 0});  // his start point
  GameObject* enemy = spawn("敌", c.heroSwings ? glm::vec3(2.5f, 0, 0) : glm::vec3(0));
  GameObject* attacker = c.heroSwings ? hero : enemy;
  GameObject* target = c.heroSwings ? enemy : hero;
  if (c.heroSwings) unit(enemy).警戒距离 = 0.01f;  // it only takes the blow
  stepFrames(1);
  if (c.heroSwings) {
    hero->sendMessage("摇杆抬起");
    unit(hero).攻击间隔计时 = 1;
  }
  ASSERT_TRUE(stepUntil([&] { return anim(attacker) == "攻击"; }, 3)) << "a swing begins";
  ASSERT_FLOAT_EQ(unit(target).生命值, 100);

  target->setPosition(target->position() + c.moveBy);
  if (c.fallsAndReturns) {
    hero->sendMessage("受伤", 1000.0f);
    ASSERT_EQ(hero->position(), glm::vec3(1, 0, 0));
  }
  stepFrames(20);  // past the clip's hit, short of the next swing
  EXPECT_FLOAT_EQ(unit(target).生命值, c.lands ? 90 : 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitValidity,
    ::testing::Values(HitCase{"EnemyAtAHeroStandingStill", false, {0, 0, 0}, false, true},
                      HitCase{"EnemyAtAHeroWhoFellAndCameBack", false, {0, 0, 0}, true, false},
                      HitCase{"HeroAtAnEnemyJustPastHisRange", true, {0.3f, 0, 0}, false, true},
                      HitCase{"HeroAtAnEnemyWellPastHisRange", true, {3, 0, 0}, false, false}),
    [](const ::testing::TestParamInfo<HitCase>& p) { return std::string(p.param.name); });
