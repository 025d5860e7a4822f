// Health bars show their unit's health, or its mount's, out of the maximum every frame.
#include <gtest/gtest.h>

#include "tests/units/UnitFixture.h"
#include "units/HorseBloodBar.h"
#include "units/士兵血条.h"

using engine::GameObject;

namespace {
class HealthBar : public UnitTest {
 protected:
  template <class Bar>
  WorldProgressBar& makeBar(GameObject* target) {
    GameObject* o = world().createObject("血条");
    GameObject* quad = world().createObject("bar", o);
    auto* view = o->addComponent<WorldProgressBar>();
    view->bar = quad;
    auto* bar = o->addComponent<Bar>();
    if (target) bar->target = target->getComponent<士兵>();
    return *view;
  }
};
}  // namespace

TEST_F(HealthBar, FollowsHealthFromEmptyToFull) {
  GameObject* s = spawn("兵", {0, 0, 0});
  WorldProgressBar& view = makeBar<士兵血条>(s);
  stepFrames(1);
  EXPECT_FLOAT_EQ(view.fillAmount(), 1);
  unit(s).生命值 = 25;
  stepFrames(1);
  EXPECT_DOUBLE_EQ(view.value, 25);
  EXPECT_DOUBLE_EQ(view.max, 100);
  EXPECT_FLOAT_EQ(view.bar->localScale.x, 0.25f);
  unit(s).生命值 = 0;
  stepFrames(1);
  EXPECT_FLOAT_EQ(view.fillAmount(), 0);
  unit(s).生命值 = unit(s).最大生命值;
  stepFrames(1);
  EXPECT_FLOAT_EQ(view.bar->localScale.x, 1);
}

TEST_F(HealthBar, ABarWithoutATargetStaysAsItWas) {
  WorldProgressBar& view = makeBar<士兵血条>(nullptr);
  view.setMax(80);
  view.setValue(20);
  stepFrames(2);
  EXPECT_DOUBLE_EQ(view.value, 20);
  EXPECT_DOUBLE_EQ(view.max, 80);
}

TEST_F(HealthBar, WhileRidingOnlyTheMountBarDrops) {
  GameObject* hero = spawn("主角", {0, 0, 0});
  WorldProgressBar& own = makeBar<士兵血条>(hero);
  WorldProgressBar& mount = makeBar<HorseBloodBar>(hero);
  stepFrames(1);
  unit(hero).上下马(true);
  hero->sendMessage("受伤", 20.0f);
  stepFrames(1);
  EXPECT_FLOAT_EQ(mount.fillAmount(), 30.0f / 50);
  EXPECT_FLOAT_EQ(own.fillAmount(), 1);
}
