// The unit body's own operations: riding on the normal or the fast horse with the joystick
// speeds that go with them, armour and the way home, the equipment log line, and the
// drops of a death.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "economy/金钱.h"
#include "economy/食物.h"
#include "tests/units/UnitFixture.h"
#include "units/GameGlobalUnits.h"
#include "units/UnitSignals.h"

using engine::GameObject;

namespace {
// Each test starts with a hero at the origin, wired to a joystick and one frame old. That frame
// counts: tests read state the hero's start-up has already set, such as the splash values and a
// logged equipment refresh.
class UnitBody : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    heroObject = spawn("主角", {0, 0, 0});
    stick = joystickFor(*heroObject);
    stepFrames(1);
  }
  bool shown(const char* child) const { return heroObject->find(child)->activeSelf(); }
  // Reads the horse's own animator; the rider's is a separate one, read through anim().
  std::string horseAnim(const char* horse) const {
    return heroObject->find(horse)->getComponent<engine::Animator>()->currentState();
  }

  GameObject* heroObject = nullptr;
  engine::Joystick* stick = nullptr;
};
}  // namespace

TEST_F(UnitBody, RidingPlaysOnTheHorseAndTheBoostRidesTheFastOne) {
  int boostCancelled = 0, cooldowns = 0;
  // The handlers capture the counters by reference, so the connections are declared after them and
  // are destroyed first.
  engine::ScopedConnection boost = UnitSignals::提速取消.connect([&] { ++boostCancelled; });
  engine::ScopedConnection cooldown = UnitSignals::坐骑进入CD.connect([&] { ++cooldowns; });
  auto& body = unit(heroObject);
  EXPECT_FLOAT_EQ(stick->moveSpeed, 15);
  EXPECT_FALSE(shown("马"));
  EXPECT_FALSE(shown("快马"));

  body.提速();
  EXPECT_TRUE(body.ridingState && body.upSpeedState);
  EXPECT_FALSE(shown("马"));
  EXPECT_TRUE(shown("快马"));
  EXPECT_FLOAT_EQ(stick->moveSpeed, 25);
  EXPECT_EQ(anim(heroObject), "骑马") << "the rider takes his seat before the flag is set";
  EXPECT_TRUE(shown("马血条"));
  EXPECT_FALSE(shown("角色血条"));

  // While riding, a clip request goes to the horse: armed idle becomes its plain idle, and the
  // rider keeps his seated clip.
  body.播放动画("武装待机", 0);
  EXPECT_EQ(horseAnim("快马"), "待机");
  body.播放动画("跑步", 0);
  EXPECT_EQ(horseAnim("快马"), "跑步");
  EXPECT_EQ(anim(heroObject), "骑马");

  // A health of 3 makes the refill to 50 visible. Mounting again keeps the fast horse but drops
  // the stick from 25 to the ordinary riding speed of 20.
  body.horseHealth = 3;
  body.上下马(true);  // mounting again while boosted
  EXPECT_FLOAT_EQ(body.horseHealth, 50);
  EXPECT_TRUE(shown("快马"));
  EXPECT_FLOAT_EQ(stick->moveSpeed, 20);

  body.上下马(false);
  EXPECT_FALSE(body.ridingState || body.upSpeedState);
  EXPECT_FALSE(shown("马") || shown("快马"));
  EXPECT_FLOAT_EQ(stick->moveSpeed, 15);
  EXPECT_EQ(boostCancelled, 1);
  EXPECT_EQ(cooldowns, 0) << "only an owned mount cools down";
  // The second ride starts without a boost, so the normal horse showing also proves that
  // dismounting cleared the boost.
  GameGlobal::当前角色.拥有永久坐骑 = true;
  body.上下马(true);
  EXPECT_TRUE(shown("马"));
  EXPECT_FALSE(shown("快马"));
  body.上下马(false);
  EXPECT_EQ(cooldowns, 1);
}

TEST_F(UnitBody, ArmourSplashesAndTheWayHomeTakesItOff) {
  auto& body = unit(heroObject);
  EXPECT_FALSE(body.是否溅射伤害);
  EXPECT_FLOAT_EQ(body.溅射半径, 5) << "set even when disarming";
  EXPECT_FLOAT_EQ(body.溅射伤害百分比, 0.25f);
  EXPECT_TRUE(shown("模型/原始"));
  EXPECT_FALSE(shown("模型/武装"));

  body.武装触发(true);
  EXPECT_TRUE(body.armsState && body.是否溅射伤害);
  EXPECT_FALSE(shown("模型/原始"));
  EXPECT_TRUE(shown("模型/武装"));

  // Moved off the spawn point first, so that being back at the origin can only come from the
  // message.
  heroObject->setPosition({7, 0, 3});
  heroObject->sendMessageUpwards("回城");
  EXPECT_EQ(heroObject->position(), glm::vec3(0));
  EXPECT_FALSE(body.armsState);
  EXPECT_TRUE(shown("模型/原始"));
}

TEST_F(UnitBody, EquipmentRefreshOnlyLogsTheMainCityLevel) {
  // The two levels differ so that the logged number tells which one was read.
  GameGlobal::主城等级 = 3;
  GameGlobal::武器库等级 = 1;
  GameGlobalUnits::刷新主角装备();
  EXPECT_TRUE(logged("刷新装备 建筑等级3"));
  // This line dates from the fixture's frame, before the level was set to 3.
  EXPECT_TRUE(logged("刷新装备 建筑等级0")) << "the hero's own set-up refreshed it too";
}

TEST_F(UnitBody, DeathDropsGoldThenFoodEachWorthOne) {
  GameObject* s = spawn("兵", {4, 0, 4});
  unit(s).死亡掉落金币 = 3;
  unit(s).死亡掉落食物 = 2;
  stepFrames(1);
  unit(s).死亡();
  std::vector<std::string> kinds;
  // Drops are looked for among the scene roots in order, so the list checks sequence as well as
  // worth: three coins of 1, not one of 3.
  for (GameObject* root : world().roots()) {
    if (auto* g = root->getComponent<金钱>()) kinds.push_back("金" + std::to_string(g->数值));
    if (auto* f = root->getComponent<食物>()) kinds.push_back("食" + std::to_string(f->数值));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"金1", "金1", "金1", "食1", "食1"}));
  EXPECT_FLOAT_EQ(unit(s).生命值, 100) << "dying itself is the driver's business";
}
