// The warehouse as shipped: its store shown with the building and kept through a
// demolition, one count filled and emptied by triggers of any kind within the level's
// capacity and the carry caps, and a capacity table shorter than the levels.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "economy/仓库控制.h"
#include "economy/仓库数据.h"
#include "economy/仓库触发器.h"
#include "economy/金钱.h"
#include "platform/assets/SceneLoader.h"
#include "platform/ui/GProgressBar.h"
#include "tests/economy/BuildingFixture.h"

using engine::GameObject;

namespace {
class Warehouse : public BuildingTest {
 protected:
  void SetUp() override {
    BuildingTest::SetUp();
    // The warehouse's levels wait for main city levels 1 to 3.
    GameGlobal::主城等级 = 3;
    建造({.名称 = "主城", .类型 = "主城", .等级 = {{}, {}, {}}, .x = -60});
    新仓库(0);
    stepFrames(2);
  }

  /// A copy of the shipped warehouse standing at x; the fixture's warehouse from now on.
  void 新仓库(float x) {
    仓库_ = engine::SceneLoader::instantiate("Prefab/建筑/仓库");
    ASSERT_NE(仓库_, nullptr);
    仓库_->setPosition(glm::vec3(x, 0, 0));
    控制_ = 仓库_->find("仓库控制")->getComponent<仓库控制>();
    ASSERT_NE(控制_, nullptr);
  }

  建筑& 仓库() { return 建筑of(仓库_); }
  仓库触发器& 存入() { return *控制_->_仓库触发器1; }
  仓库触发器& 取出() { return *控制_->_仓库触发器2; }
  /// Bar, display node and both triggers, each "1" shown or "0" hidden.
  std::string 显示() const {
    std::string s;
    for (GameObject* o : {&控制_->_资源进度条1->gameObject(), 控制_->_资源进度条2.get(),
                          &控制_->_仓库触发器1->gameObject(), &控制_->_仓库触发器2->gameObject()})
      s += o->activeInHierarchy() ? '1' : '0';
    return s;
  }
  /// The store bar as "value/max text".
  std::string 存储条() const {
    const 资源进度条& bar = *控制_->_资源进度条1;
    if (!bar.进度条) return "no bar";
    return std::to_string(static_cast<int>(bar.进度条->value())) + "/" +
           std::to_string(static_cast<int>(bar.进度条->max())) + " " + bar.资源数量->text();
  }
  void 站到(仓库触发器& spot) {
    hero_->setPosition(spot.gameObject().position());
    stepFrames(1);
  }
  /// Pays the build spot of the warehouse's current level with gold.
  void 付清当前等级(士兵& hero) {
    const int price = 控制(仓库_, 仓库().当前等级).升级金币;
    hero.金币 = price;
    走进(仓库_, 仓库().当前等级);
    等待(price * 0.1 + 0.5);
    离开();
  }

  GameObject* 仓库_ = nullptr;
  仓库控制* 控制_ = nullptr;
};
}  // namespace

TEST_F(Warehouse, StoreShowsWithTheBuildingAndKeepsItsCountThroughDemolition) {
  士兵& hero = 主角();
  EXPECT_EQ(显示(), "0000") << "unbuilt, nothing of the store shows";

  付清当前等级(hero);
  ASSERT_EQ(仓库().当前等级, 1);
  EXPECT_EQ(显示(), "1111");
  EXPECT_EQ(存储条(), "0/30 0");

  hero.金币 = 12;
  站到(存入());
  等待(2);
  离开();
  EXPECT_EQ(存储条(), "12/30 12");

  付清当前等级(hero);
  ASSERT_EQ(仓库().当前等级, 2);
  EXPECT_EQ(存储条(), "12/60 12") << "the new level's capacity, the count unchanged";

  仓库().拆除();
  stepFrames(1);
  EXPECT_EQ(显示(), "0000");
  EXPECT_EQ(控制_->当前值, 12);
  // The shipped demolition spot is wired: the two levels' gold comes back as its pickup.
  const 金钱* refund = 仓库_->find("退款")->getComponent<金钱>();
  EXPECT_TRUE(refund->gameObject().activeSelf());
  EXPECT_EQ(refund->数值, 控制(仓库_, 0).升级金币 + 控制(仓库_, 1).升级金币);

  付清当前等级(hero);
  EXPECT_EQ(显示(), "1111");
  EXPECT_EQ(存储条(), "12/30 12") << "the stored units wait for the rebuild";
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(Warehouse, EachKindMovesOneUnitPerCallWithinCapacityAndCaps) {
  struct Case {
    const char* what;
    仓库控制类型 kind;
    int level, store, gold, food;
    int storeAfter, goldAfter, foodAfter;
  };
  const Case cases[] = {
      {"gold in fills to capacity", 仓库控制类型::进金币, 1, 0, 50, 0, 30, 20, 0},
      {"food in fills to the level's capacity", 仓库控制类型::进食物, 2, 50, 0, 100, 60, 0, 90},
      {"gold in with no gold", 仓库控制类型::进金币, 1, 0, 0, 40, 0, 0, 40},
      {"gold out up to the carry cap", 仓库控制类型::出金币, 1, 30, 45, 0, 25, 50, 0},
      {"gold out at the cap takes nothing", 仓库控制类型::出金币, 1, 12, 50, 0, 12, 50, 0},
      {"food out empties the store", 仓库控制类型::出食物, 1, 5, 0, 0, 0, 0, 5},
      {"food out up to the carry cap", 仓库控制类型::出食物, 3, 100, 0, 70, 70, 0, 100},
      {"no kind does nothing", 仓库控制类型::NullType, 1, 10, 20, 20, 10, 20, 20},
  };
  士兵& hero = 主角();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    仓库().当前等级 = c.level;
    控制_->当前值 = c.store;
    存入()._仓库控制类型 = c.kind;
    hero.金币 = c.gold;
    hero.食物 = c.food;
    stepFrames(1);
    站到(存入());
    // More calls than any row needs: each row stops at a limit.
    等待(5);
    离开();
    EXPECT_EQ(控制_->当前值, c.storeAfter);
    EXPECT_EQ(hero.金币, c.goldAfter);
    EXPECT_EQ(hero.食物, c.foodAfter);
  }
}

TEST_F(Warehouse, StoreCountsUnitsNotKinds) {
  士兵& hero = 主角(20, 0);
  仓库().当前等级 = 1;
  取出()._仓库控制类型 = 仓库控制类型::出食物;
  stepFrames(1);
  站到(存入());
  等待(3);
  站到(取出());
  等待(3);
  离开();
  EXPECT_EQ(hero.金币, 0);
  EXPECT_EQ(hero.食物, 20);
  EXPECT_EQ(控制_->当前值, 0);
}

TEST_F(Warehouse, ShortCapacityListHoldsItsLastEntryWithOneError) {
  struct Case {
    const char* what;
    std::vector<int> list;
    int capacity;
  };
  const Case cases[] = {
      {"the last entry holds for higher levels", {0, 30}, 30},
      {"an empty list stores nothing", {}, 0},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::clear();
    新仓库(x += 20);
    仓库_->getComponent<仓库数据>()->仓库每级存储上限列表 = c.list;
    仓库().当前等级 = 3;
    stepFrames(30);
    EXPECT_EQ(控制_->最大值(), c.capacity);
    EXPECT_EQ(存储条(), "0/" + std::to_string(c.capacity) + " 0");
    EXPECT_EQ(timesLogged("仓库每级存储上限列表"), 1);
    EXPECT_EQ(errorCount(), 1);
  }
}
