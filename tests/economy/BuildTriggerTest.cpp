// The build trigger's drain: one unit per 0.1 s, a partly paid level kept across leaving,
// the price rules, and the infantry barracks that asks for a general first.
#include "core/GameGlobal.h"
#include "economy/EconomySignals.h"
#include "economy/当前建筑.h"
#include "platform/physics/Collider.h"
#include "platform/ui/GProgressBar.h"
#include "tests/economy/BuildingFixture.h"

TEST_F(BuildingTest, PartlyPaidLevelKeepsItsCountAcrossLeaving) {
  auto* city = 建造({.等级 = {{.金币 = 20}}});
  士兵& hero = 主角(7);
  stepFrames(1);
  EXPECT_EQ(条(city, 0), "0/20 20");

  走进(city, 0);
  // Half a second takes five or six of the 7 coins, depending on whether one goes on the arrival
  // frame, so 1 or 2 must be left.
  等待(0.5);
  // Ten units a second at most, whatever the frame rate.
  EXPECT_GE(hero.金币, 1);
  EXPECT_LE(hero.金币, 2);
  等待(1);
  EXPECT_EQ(hero.金币, 0);
  EXPECT_EQ(触发器(city, 0).金币, 7);
  // The bar reads paid/price and then what is still owed: 20 - 7 = 13.
  EXPECT_EQ(条(city, 0), "7/20 13");

  离开();
  hero.金币 = 20;
  等待(1);
  EXPECT_EQ(hero.金币, 20) << "nothing is taken from a hero who is away";

  走进(city, 0);
  // The remaining 13 units need about 1.3 s, so the wait would also expose a drain that ran past
  // the price: 20 - 13 leaves 7.
  等待(2);
  EXPECT_EQ(hero.金币, 7);
  EXPECT_EQ(建筑of(city).当前等级, 1);
  // The total joins both visits, 7 + 13, while the trigger's own count goes back to 0 once the
  // level is bought.
  EXPECT_EQ(建筑of(city).金币总消耗, 20);
  EXPECT_EQ(触发器(city, 0).金币, 0);
  EXPECT_FALSE(触发器(city, 0).吸金币);
}

TEST_F(BuildingTest, PriceDecidesWhatIsTaken) {
  struct Row {
    const char* what;
    int 金币价, 食物价;
    int 带金币, 带食物;
    int 等级, 剩金币, 剩食物, 总消耗;
  };
  const Row rows[] = {
      {"both prices 0: paid the moment the hero steps in", 0, 0, 0, 0, 1, 0, 0, 0},
      {"gold and food: only gold is taken", 5, 3, 10, 10, 1, 5, 10, 5},
      {"food only: food is taken, not counted as gold spent", 0, 4, 10, 10, 1, 10, 6, 0},
      {"a carrier without the resource pays nothing", 3, 0, 0, 10, 0, 0, 10, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row gets a fresh world. TearDown comes first because the framework has already run
    // SetUp, and it will run the last TearDown itself.
    TearDown();
    SetUp();
    auto* city = 建造({.等级 = {{.金币 = r.金币价, .食物 = r.食物价}}});
    士兵& hero = 主角(r.带金币, r.带食物);
    走进(city, 0);
    // A free level has to be bought almost at once. The paid rows wait 1.5 s, far longer than
    // their 5 units need, so taking too much would show.
    等待(r.金币价 + r.食物价 == 0 ? 0.1 : 1.5);
    EXPECT_EQ(建筑of(city).当前等级, r.等级);
    EXPECT_EQ(hero.金币, r.剩金币);
    EXPECT_EQ(hero.食物, r.剩食物);
    EXPECT_EQ(建筑of(city).金币总消耗, r.总消耗);
  }
}

TEST_F(BuildingTest, RefreshKeepsShowingWhatIsLeftToPay) {
  auto* city = 建造({.等级 = {{.金币 = 20}}});
  士兵& hero = 主角(7);
  走进(city, 0);
  等待(1);
  离开();
  // Refreshing must redraw from the 7 units already paid, not start again at 0/20.
  控制(city, 0).刷新数据();
  EXPECT_EQ(条(city, 0), "7/20 13");
  // One more coin moves the bar from 7 to 8 and then the hero is empty, so the longer wait changes
  // nothing more.
  hero.金币 = 1;
  走进(city, 0);
  等待(0.3);
  EXPECT_EQ(条(city, 0), "8/20 12");
}

TEST_F(BuildingTest, HiddenSpotTakesNothingUntilShownAgain) {
  auto* city = 建造({.等级 = {{.金币 = 20}}});
  士兵& hero = 主角(20);
  走进(city, 0);
  等待(0.3);
  engine::GameObject& spot = *节点(city, 0).find("触发器");
  // The hero stays on the spot while it is hidden and shown again, so payment must resume without
  // him stepping in anew.
  spot.setActive(false);
  const int carried = hero.金币;
  EXPECT_LT(carried, 20);
  等待(1);
  EXPECT_EQ(hero.金币, carried);
  spot.setActive(true);
  // About 17 units are left after the first 0.3 s, which takes some 1.7 s.
  等待(2.5);
  EXPECT_EQ(hero.金币, 0);
  EXPECT_EQ(建筑of(city).当前等级, 1);
}

TEST_F(BuildingTest, OnlyTheHeroPays) {
  auto* city = 建造({.等级 = {{.金币 = 5}}});
  // This body has goods and a collider like the hero's but no "Player" tag. The fixture's hero is
  // never made, so 走进 and 离开 cannot be used here.
  engine::GameObject* other = world().createObject("兵");
  other->addComponent<士兵>()->金币 = 5;
  other->addComponent<engine::SphereCollider>();
  other->setPosition(节点(city, 0).find("触发器")->position());
  等待(1);
  EXPECT_EQ(other->getComponent<士兵>()->金币, 5);
  EXPECT_EQ(触发器(city, 0).金币, 0);
}

TEST_F(BuildingTest, InfantryBarracksWithoutGeneralAsksForOneAndTakesNothing) {
  // The model for level 1 of a building whose spawn name is 关羽; the last check looks for it by its
  // inner name.
  writeAsset("Prefab/建筑_关羽1.json", R"({"name":"关羽兵营"})");
  int shown = 0;
  int hidden = 0;
  engine::ScopedConnection onShow = EconomySignals::显示选武将界面.connect([&] { ++shown; });
  // The HUD hides the selection between the two clears.
  bool barracksSetWhenHidden = true;
  bool triggerSetWhenHidden = false;
  engine::ScopedConnection onHide = EconomySignals::隐藏选武将界面.connect([&] {
    // Only the first hide is sampled. Both flags start at the opposite of what is expected, so a
    // signal that never came would fail the test.
    if (++hidden > 1) return;
    barracksSetWhenHidden = 当前建筑::当前兵营.exists();
    triggerSetWhenHidden = 当前建筑::当前建筑触发器.exists();
  });
  auto* barracks =
      建造({.名称 = "步兵兵营", .类型 = "步兵兵营", .等级 = {{.金币 = 3}}, .生成士兵名称 = ""});
  士兵& hero = 主角(10);

  走进(barracks, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(当前建筑::当前兵营.get(), &建筑of(barracks));
  EXPECT_EQ(当前建筑::当前建筑触发器.get(), &触发器(barracks, 0));
  // Choosing a general while standing there does not start the payment.
  建筑of(barracks).生成士兵名称 = "关羽";
  等待(1);
  EXPECT_EQ(hero.金币, 10);

  离开();
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(barracksSetWhenHidden);
  EXPECT_TRUE(triggerSetWhenHidden);
  EXPECT_FALSE(当前建筑::当前兵营);
  EXPECT_FALSE(当前建筑::当前建筑触发器);

  // With a general now set, the second visit does not ask again and takes the price: 10 - 3 = 7.
  走进(barracks, 0);
  等待(1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hero.金币, 7);
  EXPECT_EQ(建筑of(barracks).当前等级, 1);
  EXPECT_NE(节点(barracks, 1).find("关羽兵营"), nullptr);
}
