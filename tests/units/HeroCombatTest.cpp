// The hero's own fighting: the target scan and its ties, splash only while armed, swings
// only while the joystick is let go, damage taken by the mount first, and the death that
// drops the load and brings him back home.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "economy/金钱.h"
#include "economy/食物.h"
#include "tests/units/UnitFixture.h"
#include "units/Hero.h"

using engine::GameObject;

namespace {
class HeroCombat : public UnitTest {
 protected:
  // No frame is stepped here, so each test chooses what happens before the hero's first update. He
  // spawns at the origin, the point the death tests expect him to return to.
  void SetUp() override {
    UnitTest::SetUp();
    heroObject = spawn("主角", glm::vec3(0));
    stick = joystickFor(*heroObject);
    hero = heroObject->getComponent<Hero>();
  }

  /// An enemy that stands still and only takes blows.
  GameObject* dummy(glm::vec3 at) {
    GameObject* e = spawn("敌", at);
    // With so short an alert distance, a hero standing a metre or more away does not set it
    // moving.
    unit(e).警戒距离 = 0.01f;
    return e;
  }

  GameObject* heroObject = nullptr;
  engine::Joystick* stick = nullptr;
  Hero* hero = nullptr;
};
}  // namespace

TEST_F(HeroCombat, ScanTakesTheFirstOfEquallyNearEnemiesAndListsTheRestInSplashRange) {
  // Distances from the hero are 3, 3, 4.5, 8 and 1. The tie goes to a, spawned before b; c lies
  // beyond the attack distance of 4 yet still counts for splash, while the one at 8 does not.
  GameObject* a = dummy({3, 0, 0});
  GameObject* b = dummy({-3, 0, 0});
  GameObject* c = dummy({0, 0, 4.5f});
  GameObject* far = dummy({8, 0, 0});
  GameObject* dead = dummy({1, 0, 0});
  unit(heroObject).攻击距离 = 4;
  stepFrames(1);
  // Emptied only after the first frame, because a unit's start refills its health. At distance 1
  // this one would win the scan if the dead were not passed over.
  unit(dead).生命值 = 0;
  heroObject->sendMessage("摇杆抬起");
  // Winds the timer forward so that a swing is due on the very next frame.
  unit(heroObject).攻击间隔计时 = 1;
  stepFrames(1);
  EXPECT_EQ(hero->当前敌人(), a);
  ASSERT_EQ(hero->溅射敌人().size(), 2u);
  EXPECT_EQ(hero->溅射敌人()[0].get(), b);
  EXPECT_EQ(hero->溅射敌人()[1].get(), c);
  EXPECT_EQ(anim(heroObject), "攻击");
  (void)far;
}

class HeroSplash : public HeroCombat, public ::testing::WithParamInterface<bool> {};

TEST_P(HeroSplash, OnlyAnArmedHeroSplashesAQuarterOfHisAttack) {
  const bool armed = GetParam();
  GameObject* target = dummy({1.5f, 0, 0});
  GameObject* near1 = dummy({-2, 0, 0});
  GameObject* near2 = dummy({0, 0, 3});
  stepFrames(1);
  unit(heroObject).武装触发(armed);
  heroObject->sendMessage("摇杆抬起");
  unit(heroObject).攻击间隔计时 = 1;
  stepFrames(30);  // the swing, then its hit a quarter second in
  // One blow takes 10 from the target; a quarter of that is 2.5, which leaves an armed hero's
  // other two enemies at 97.5.
  EXPECT_FLOAT_EQ(unit(target).生命值, 90);
  EXPECT_FLOAT_EQ(unit(near1).生命值, armed ? 97.5f : 100);
  EXPECT_FLOAT_EQ(unit(near2).生命值, armed ? 97.5f : 100);
  EXPECT_EQ(anim(heroObject), armed ? "武装攻击" : "攻击");
}

INSTANTIATE_TEST_SUITE_P(ArmedOrNot, HeroSplash, ::testing::Bool());

TEST_F(HeroCombat, SwingsOnlyWhileTheJoystickIsLetGoAndAtOnceOnRelease) {
  GameObject* target = dummy({1.5f, 0, 0});
  stepFrames(1);
  stick->hold({0, 0.01f});  // a thumb resting on the stick
  // Ninety frames are 1.5 s, enough for the timer to pass 1 while even this tiny deflection counts
  // as held.
  stepFrames(90);
  EXPECT_FALSE(hero->可以攻击());
  EXPECT_EQ(anim(heroObject), "跑步");
  EXPECT_GT(unit(heroObject).攻击间隔计时, 1.0f) << "the timer runs while the stick is held";
  EXPECT_FLOAT_EQ(unit(target).生命值, 100);

  stick->release();
  stepFrames(1);
  EXPECT_TRUE(hero->可以攻击());
  EXPECT_EQ(anim(heroObject), "攻击");
  // The swing restarts the timer, so a value near zero shows that it began on the release frame.
  EXPECT_LT(unit(heroObject).攻击间隔计时, 0.1f);
  stepFrames(20);
  EXPECT_FLOAT_EQ(unit(target).生命值, 90);
}

TEST_F(HeroCombat, TheMountTakesTheBlowsUntilItFallsThenTheHeroDoes) {
  stepFrames(1);
  auto& body = unit(heroObject);
  body.上下马(true);
  heroObject->sendMessage("受伤", 30.0f);
  EXPECT_FLOAT_EQ(body.horseHealth, 20);
  EXPECT_FLOAT_EQ(body.生命值, 100);
  EXPECT_TRUE(heroObject->find("马血条")->activeSelf());

  // Only 20 of the mount's health is left, so 5 of this blow is surplus; it is lost and not passed
  // on to the rider.
  heroObject->sendMessage("受伤", 25.0f);
  EXPECT_FALSE(body.ridingState);
  EXPECT_FLOAT_EQ(body.horseHealth, 0) << "the blow that fells the mount leaves it at 0";
  EXPECT_FLOAT_EQ(body.生命值, 100);
  EXPECT_FALSE(heroObject->find("马血条")->activeSelf());
  EXPECT_TRUE(heroObject->find("角色血条")->activeSelf());

  heroObject->sendMessage("受伤", 10.0f);
  EXPECT_FLOAT_EQ(body.生命值, 90);
}

TEST_F(HeroCombat, AFatalBlowBeforeHisFirstFrameStillBringsHimHome) {
  heroObject->setPosition({3, 0, 3});
  // Sent before any frame has run, so dying must not depend on something his first update sets up.
  heroObject->sendMessage("受伤", 1000.0f);
  EXPECT_FLOAT_EQ(unit(heroObject).生命值, unit(heroObject).最大生命值);
}

TEST_F(HeroCombat, DeathDropsTheLoadWhereHeFellAndBringsHimHomeWhole) {
  stepFrames(1);
  auto& body = unit(heroObject);
  const glm::vec3 fell(10, 0, 5);
  heroObject->setPosition(fell);
  body.武装触发(true);
  body.金币 = 12;
  body.食物 = 30;
  hero->刷新模型();

  heroObject->sendMessage("受伤", 150.0f);
  // Checked with no frame stepped: the return, the refill and the loss of the load all happen
  // while the message is handled.
  EXPECT_EQ(heroObject->position(), glm::vec3(0));
  EXPECT_FLOAT_EQ(body.生命值, body.最大生命值);
  EXPECT_EQ(body.金币, 0);
  EXPECT_EQ(body.食物, 0);
  EXPECT_FALSE(body.armsState);
  EXPECT_FALSE(hero->金币模型列表()[0]->activeSelf());
  EXPECT_TRUE(hero->可以攻击());
  EXPECT_FALSE(stick->enabled());

  stepFrames(40);  // the drops have landed
  auto gold = world().findObjectsOfType<金钱>();
  auto food = world().findObjectsOfType<食物>();
  // Each unit carried becomes its own pickup, so 12 gold gives 12 pieces worth 1 each.
  EXPECT_EQ(gold.size(), 12u);
  EXPECT_EQ(food.size(), 30u);
  for (engine::Component* drop : std::vector<engine::Component*>(gold.begin(), gold.end())) {
    glm::vec3 d = drop->position() - fell;
    // Each piece lands 1 to 3 away on both axes, to either side: for a fall at x = 10, between 7
    // and 9 or between 11 and 13. The small margin absorbs float rounding.
    EXPECT_GE(std::abs(d.x), 1.0f - 1e-4f);
    EXPECT_LE(std::abs(d.x), 3.0f + 1e-4f);
    EXPECT_GE(std::abs(d.z), 1.0f - 1e-4f);
    EXPECT_LE(std::abs(d.z), 3.0f + 1e-4f);
  }
  EXPECT_EQ(gold.front()->数值, 1);

  // Together with the 40 frames above this makes 65, just past the 60 of the one-second lock.
  stepFrames(25);
  EXPECT_TRUE(stick->enabled()) << "the joystick answers again a second after the death";
}

TEST_F(HeroCombat, AThumbHeldThroughTheDeathLockMovesHimAgainWhenItEnds) {
  stepFrames(1);
  stick->hold({1, 0});  // once: a thumb that stays put sends no new moves
  stepFrames(10);
  ASSERT_GT(heroObject->position().x, 1.0f);

  heroObject->sendMessage("受伤", 1000.0f);
  ASSERT_EQ(heroObject->position(), glm::vec3(0));
  stepFrames(50);
  EXPECT_EQ(heroObject->position(), glm::vec3(0)) << "locked for a second";
  // Frame 70 after the death leaves about ten frames of free movement, the same span that carried
  // him more than 1 before it.
  stepFrames(20);
  EXPECT_GT(heroObject->position().x, 1.0f) << "the held thumb drives him again";
  EXPECT_EQ(anim(heroObject), "跑步");
  EXPECT_FALSE(hero->可以攻击());
}
