// The hero's load drawn as two stacks of items made once at set-up: heights, caps, the
// food stack riding on the gold one, and the top item the pickups fly to.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "tests/units/UnitFixture.h"
#include "units/Hero.h"

using engine::GameObject;

namespace {
// Checks that the gold and food counts on the unit body come out as the right number of visible
// items at the right heights. A test writes 金币 and 食物, asks for a redraw through 刷新模型 or the
// body's 刷新数据, then reads the item lists and 最高位置. SetUp steps one frame first; from then on the
// items exist and are hidden.
class HeroStack : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    heroObject = spawn("主角", glm::vec3(0));
    stepFrames(1);
    hero = heroObject->getComponent<Hero>();
  }

  // Counts each item's own active flag, whatever the state of its parents.
  static int shown(const std::vector<engine::Ref<GameObject>>& items) {
    int n = 0;
    for (auto& i : items) n += i->activeSelf();
    return n;
  }

  GameObject* heroObject = nullptr;
  Hero* hero = nullptr;
};
}  // namespace

TEST_F(HeroStack, ItemsAreMadeOnceHiddenAndOnlyMovedAfterwards) {
  ASSERT_EQ(hero->金币模型列表().size(), 50u);
  ASSERT_EQ(hero->食物模型列表().size(), 100u);
  GameObject* goldPack = heroObject->find("模型/金币");
  GameObject* foodPack = heroObject->find("模型/金币/食物");
  EXPECT_EQ(goldPack->children().size(), 51u) << "50 items beside the food pack";
  EXPECT_EQ(foodPack->children().size(), 100u);
  EXPECT_EQ(shown(hero->金币模型列表()) + shown(hero->食物模型列表()), 0);

  auto& body = unit(heroObject);
  // The load rises, falls, empties and rises again, so a redraw that made or removed items would
  // change the child counts below.
  for (int load : {5, 40, 0, 12}) {
    body.金币 = load;
    body.食物 = load * 2;
    hero->刷新模型();
  }
  EXPECT_EQ(goldPack->children().size(), 51u);
  EXPECT_EQ(foodPack->children().size(), 100u);
  EXPECT_EQ(hero->金币模型列表().front()->parent(), goldPack);
}

TEST_F(HeroStack, RedrawStacksTheLoadAndCapsIt) {
  struct Case {
    int gold, food;
    int goldShown, foodShown;
    float foodPackHeight;
    const char* top;  // which list the top item comes from
    int topIndex;
  };
  const float s = hero->间隔高度;
  // All cases use the same hero in turn, and the third relies on the second: with no food to show,
  // the food pack keeps the height 3 * s that three gold items gave it.
  const Case cases[] = {
      {7, 0, 7, 0, 0, "gold", 6},
      {3, 2, 3, 2, 3 * s, "food", 1},
      {60, 0, 50, 0, 3 * s, "gold", 49},  // cut to the cap; the food pack stays put
      {0, 130, 0, 100, 0, "food", 99},
  };
  auto& body = unit(heroObject);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.food) + " food");
    body.金币 = c.gold;
    body.食物 = c.food;
    hero->刷新模型();
    // The redraw also cuts the numbers on the unit itself, so 60 gold becomes 50 and the other 10
    // are gone.
    EXPECT_EQ(body.金币, std::min(c.gold, 50));
    EXPECT_EQ(body.食物, std::min(c.food, 100));
    EXPECT_EQ(shown(hero->金币模型列表()), c.goldShown);
    EXPECT_EQ(shown(hero->食物模型列表()), c.foodShown);
    for (int i = 0; i < c.goldShown; ++i) {
      EXPECT_FLOAT_EQ(hero->金币模型列表()[i]->localPosition().y, static_cast<float>(i) * s);
    }
    EXPECT_FLOAT_EQ(heroObject->find("模型/金币/食物")->localPosition().y, c.foodPackHeight);
    const auto& list = std::string(c.top) == "gold" ? hero->金币模型列表() : hero->食物模型列表();
    // The top is the last visible item of the food stack if there is food, otherwise of the gold
    // stack: 2 food gives index 1, 7 gold gives index 6.
    EXPECT_EQ(hero->最高位置.get(), list[c.topIndex].get());
  }
}

TEST_F(HeroStack, AnEmptyLoadHidesAndResetsEveryItemAndKeepsTheLastTop) {
  auto& body = unit(heroObject);
  body.金币 = 4;
  body.食物 = 3;
  hero->刷新模型();
  GameObject* lastTop = hero->最高位置.get();
  body.金币 = 0;
  body.食物 = 0;
  hero->刷新模型();
  EXPECT_EQ(shown(hero->金币模型列表()) + shown(hero->食物模型列表()), 0);
  EXPECT_EQ(hero->金币模型列表()[3]->localPosition(), glm::vec3(0));
  EXPECT_EQ(hero->食物模型列表()[2]->localPosition(), glm::vec3(0));
  // The top stays on the third food item although it is now hidden, so the pointer does not become
  // null when the load runs out.
  EXPECT_EQ(hero->最高位置.get(), lastTop);
}

TEST_F(HeroStack, DrainedGoodsRedrawThroughTheRefreshMessage) {
  auto& body = unit(heroObject);
  body.金币 = 9;
  // 刷新模型 is not called here; the body's refresh alone has to reach the hero and show the nine
  // items.
  body.刷新数据();
  EXPECT_EQ(shown(hero->金币模型列表()), 9);
}
