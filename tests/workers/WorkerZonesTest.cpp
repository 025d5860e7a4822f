// The zones both kinds of workers' building share: the delivery zone that hands the
// store to the hero ten units a second within his carry cap, and the worker spot that
// sells workers for food up to the building's cap.
#include "tests/workers/WorkersFixture.h"

using engine::GameObject;

class WorkerZones : public WorkersTest {};

TEST_F(WorkerZones, DeliveryZonesHandTheStoreToTheHeroTenUnitsASecond) {
  struct Case {
    const char* what;
    bool caravan;  ///< the caravan building's zone, else the resource building's
    int store, carried;
    int storeAfter, carriedAfter;  ///< after two seconds inside
  };
  const Case cases[] = {
      {"ten a second", false, 60, 0, 40, 20},
      {"until the store is empty", false, 5, 0, 0, 5},
      {"up to the carry cap", false, 30, 95, 25, 100},
      {"nothing at the cap", false, 30, 100, 30, 100},
      {"the caravan building's store the same way", true, 60, 0, 40, 20},
      {"the caravan building's zone at the cap", true, 12, 100, 12, 100},
  };
  士兵& hero = 主角();
  商队建筑& caravans = 商队建筑at(0);
  caravans._建筑->当前等级 = 1;
  资源建筑& farm = 资源建筑at(20);
  stepFrames(1);
  farm.占领();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int& store = c.caravan ? caravans.当前存在食物数 : farm.当前存在食物数;
    store = c.store;
    hero.食物 = c.carried;
    站到(c.caravan ? caravans.收货区.get() : farm.收货区.get());
    // 2 s in, give or take the one call that falls on the step in: 20 calls, or 21.
    stepFrames(119);
    离开();
    const int taken = c.store - store;
    const int expected = c.store - c.storeAfter;
    EXPECT_TRUE(taken == expected || (expected == 20 && taken == 21)) << "took " << taken;
    EXPECT_EQ(hero.食物 - c.carried, taken) << "what leaves the store reaches the hero";
    if (expected != 20) {
      EXPECT_EQ(hero.食物, c.carriedAfter);
    }
  }
}

TEST_F(WorkerZones, WorkerSpotsSellWorkersUpToTheCap) {
  struct Case {
    const char* what;
    bool caravan;
    int price, cap;  ///< a caravan building's cap is its level
    int carried;
    int made, carriedAfter, paidAfter;
    bool shownAfter;
  };
  const Case cases[] = {
      {"pays on for the next at once", false, 10, 3, 25, 2, 0, 5, true},
      {"the cap lets the hero keep the rest", false, 10, 2, 50, 2, 30, 0, false},
      {"a price of 0 makes one a tick up to the cap", false, 0, 3, 0, 3, 0, 0, false},
      {"one caravan worker at level 1", true, 20, 1, 45, 1, 25, 0, false},
      {"two caravan workers at level 2", true, 20, 2, 45, 2, 5, 0, false},
  };
  士兵& hero = 主角();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* spot = nullptr;
    GameObject* node = nullptr;
    int* made = nullptr;
    造工人触发器* trigger = nullptr;
    GameObject* root = nullptr;
    if (c.caravan) {
      商队建筑& b = 商队建筑at(0);
      b._建筑->当前等级 = c.cap;
      b.每个工人需要食物数量 = c.price;
      spot = &b._商队建筑造工人触发器->gameObject();
      trigger = b._商队建筑造工人触发器.get();
      node = b.造工人节点.get();
      made = &b.当前存在工人数;
      root = &b.gameObject();
    } else {
      资源建筑& b = 资源建筑at(0);
      b.最大造工人数 = c.cap;
      b.每个工人需要食物数量 = c.price;
      stepFrames(1);
      b.占领();
      spot = &b._资源建筑造工人触发器->gameObject();
      trigger = b._资源建筑造工人触发器.get();
      node = b.造工人节点.get();
      made = &b.当前存在工人数;
      root = &b.gameObject();
    }
    stepFrames(1);
    hero.食物 = c.carried;
    站到(spot);
    等待(6);
    离开();
    EXPECT_EQ(*made, c.made);
    EXPECT_EQ(hero.食物, c.carriedAfter);
    EXPECT_EQ(trigger->食物, c.paidAfter);
    EXPECT_EQ(node->activeInHierarchy(), c.shownAfter);
    world().destroy(root);
    for (auto* g : 采集工人()) world().destroy(&g->gameObject());
    stepFrames(1);
  }
}
