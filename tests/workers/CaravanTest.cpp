// Caravan buildings as shipped: their service opens with the first level, each level buys
// one caravan worker with food, and each worker's caravan hauls one load from a resource
// building holding 10 food or more to the caravan building's store.
#include <string>

#include "platform/scene/World.h"
#include "tests/workers/WorkersFixture.h"

using engine::GameObject;
using 状态 = 商队工人人工智能::人工智能状态机;

namespace {
/// A resource building captured with food in store.
资源建筑& 存粮(资源建筑& b, int food) {
  // The building is captured the normal way, then its store is set directly, so no gatherers are
  // needed to fill it.
  b.占领();
  b.当前存在食物数 = food;
  return b;
}
}  // namespace

class Caravan : public WorkersTest {};

TEST_F(Caravan, TheFirstLevelBuysOneCaravanThatHaulsALoadHome) {
  士兵& hero = 主角(0, 25);
  商队建筑& caravans = 商队建筑at(0);
  资源建筑& farm = 资源建筑at(16);
  stepFrames(1);
  存粮(farm, 12);
  EXPECT_FALSE(caravans.收货区->activeInHierarchy());
  EXPECT_FALSE(caravans.造工人节点->activeInHierarchy());

  hero.金币 = 控制(&caravans.gameObject(), 0).升级金币;
  走进(&caravans.gameObject(), 0);
  // The wait allows a tenth of a second for each coin the hero still holds, plus half a second to
  // spare: 30 coins would give 3.5 s.
  等待(hero.金币 * 0.1 + 0.5);
  离开();
  ASSERT_EQ(caravans._建筑->当前等级, 1);
  EXPECT_TRUE(caravans.收货区->activeInHierarchy());
  ASSERT_TRUE(caravans.造工人节点->activeInHierarchy());

  const int price = caravans.每个工人需要食物数量;
  站到(&caravans._商队建筑造工人触发器->gameObject());
  等待(price * 0.1 + 0.3);
  离开();
  EXPECT_EQ(caravans.当前存在工人数, 1);
  EXPECT_EQ(hero.食物, 25 - price) << "one worker at level 1; the spot keeps the rest";
  EXPECT_FALSE(caravans.造工人节点->activeInHierarchy());

  ASSERT_TRUE(stepUntil([&] { return !商队().empty(); }, 1.1)) << "sent within a second";
  商队工人人工智能& caravan = *商队().front();
  EXPECT_EQ(caravan.目标资源建筑.get(), &farm);
  EXPECT_EQ(caravan.目标商队建筑.get(), &caravans);
  EXPECT_EQ(farm.商队员工.get(), &caravan);
  // The pack must hold all 12 food, or the checks below for a full load and an emptied farm could
  // not pass.
  ASSERT_GE(caravan.背包最大容量, 12);

  ASSERT_TRUE(stepUntil([&] { return caravan.当前状态() == 状态::回去交货; }, 20));
  EXPECT_EQ(caravan.背包当前量, 12);
  EXPECT_EQ(farm.当前存在食物数, 0) << "a load as big as the store takes all of it";
  // The caravan has left the list here, so the reference to it must not be used from this point
  // on.
  ASSERT_TRUE(stepUntil([&] { return 商队().empty(); }, 20)) << "gone after unloading";
  stepFrames(1);
  EXPECT_EQ(caravans.当前存在食物数, 12);
  EXPECT_FALSE(farm.商队员工);
  EXPECT_TRUE(caravans.货物堆放节点->activeInHierarchy());

  // The farm is again well above the 10 food a trip needs, so only the lack of a worker can keep a
  // new caravan from being sent.
  farm.当前存在食物数 = 30;
  stepFrames(150);
  EXPECT_TRUE(商队().empty()) << "the one worker made its one trip";
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(Caravan, EachCaravanGoesToAResourceBuildingOfItsOwn) {
  商队建筑& caravans = 商队建筑at(0);
  // The level is set before the first frame, without any payment.
  caravans._建筑->当前等级 = 2;  // laid out as built: the service is open from the start
  资源建筑& a = 资源建筑at(-16);
  资源建筑& poor = 资源建筑at(16);
  资源建筑& b = 资源建筑at(32);
  stepFrames(1);
  EXPECT_TRUE(caravans.收货区->activeInHierarchy());
  存粮(a, 10);
  // One food short of the threshold, while the 10 in the first building is exactly enough.
  存粮(poor, 9);
  存粮(b, 15);
  caravans.当前存在工人数 = 2;

  ASSERT_TRUE(stepUntil([&] { return !商队().empty(); }, 1.1));
  // Half a second is shorter than the gap between checks, so a second caravan here would mean that
  // one check had sent two.
  stepFrames(30);
  ASSERT_EQ(商队().size(), 1u) << "one caravan per check";
  ASSERT_TRUE(stepUntil([&] { return 商队().size() == 2; }, 1.1));
  ASSERT_EQ(商队().size(), 2u);
  EXPECT_NE(商队()[0]->目标资源建筑.get(), 商队()[1]->目标资源建筑.get());
  EXPECT_TRUE(a.商队员工 && b.商队员工);
  EXPECT_FALSE(poor.商队员工) << "9 food is not worth a trip";
}

TEST_F(Caravan, AStoreEmptiedBeforeLoadingSendsTheCaravanHomeEmpty) {
  商队建筑& caravans = 商队建筑at(0);
  caravans._建筑->当前等级 = 1;
  资源建筑& farm = 资源建筑at(16);
  stepFrames(1);
  存粮(farm, 10);
  caravans.当前存在工人数 = 1;
  ASSERT_TRUE(stepUntil([&] { return !商队().empty(); }, 1.1));
  商队工人人工智能& caravan = *商队().front();
  // The store has to be emptied after the caravan arrives and before it loads: any earlier and
  // this would test the choice of target instead.
  ASSERT_TRUE(stepUntil([&] { return caravan.当前状态() == 状态::采集中; }, 20));
  farm.当前存在食物数 = 0;  // the hero drained it meanwhile
  ASSERT_TRUE(stepUntil([&] { return 商队().empty(); }, 30));
  stepFrames(1);
  EXPECT_EQ(caravans.当前存在食物数, 0);
  EXPECT_FALSE(farm.商队员工);
  EXPECT_FALSE(caravans.货物堆放节点->activeInHierarchy());
  // Exactly enough for a trip again, so a caravan sent now would mean the empty journey had not
  // used up its worker.
  farm.当前存在食物数 = 10;
  stepFrames(150);
  EXPECT_TRUE(商队().empty()) << "the worker is spent";
}
