// The farm and the caravan building of Game_1's base work where they stand:
// gatherers reach the fields and the delivery point past the scene's obstacles, and a
// caravan finds its way from the caravan building to the farm and back.
#include <gtest/gtest.h>

#include "economy/建筑.h"
#include "tests/support/TestWorld.h"
#include "units/士兵.h"
#include "workers/商队建筑.h"
#include "workers/资源建筑.h"
#include "workers/资源建筑造工人触发器.h"

using engine::GameObject;

class Game1Workers : public TestWorld {
 protected:
  template <class F>
  bool stepUntil(F&& done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (done()) return true;
      stepFrames(1);
    }
    return done();
  }
};

TEST_F(Game1Workers, TheBasesFarmFeedsItsCaravanBuilding) {
  ASSERT_TRUE(world().loadSceneNow("Game_1"));
  stepFrames(2);
  // They stand in the base, outside every small stage, so no stage's advance hides them.
  auto* farm = world().find("农庄")->getComponent<资源建筑>();
  auto* caravans = world().find("商队建筑")->getComponent<商队建筑>();
  ASSERT_TRUE(farm && caravans);
  ASSERT_EQ(farm->野外采集资源负责列表.size(), 3u);
  GameObject* hero = world().find("主角");
  士兵& body = *hero->getComponent<士兵>();

  hero->setPosition(farm->占领区->position());
  stepFrames(2);
  ASSERT_TRUE(farm->已占领);
  body.食物 = farm->每个工人需要食物数量 * farm->最大造工人数;
  hero->setPosition(farm->_资源建筑造工人触发器->position());
  ASSERT_TRUE(stepUntil([&] { return farm->当前存在工人数 == farm->最大造工人数; }, 10));
  hero->setPosition(glm::vec3(0, 0, 20));
  ASSERT_TRUE(stepUntil([&] { return farm->当前存在食物数 >= 商队建筑::最少可采集食物; }, 90))
      << "the gatherers reach the fields and come back";

  caravans->_建筑->当前等级 = 1;
  caravans->升级();
  caravans->生成工人();
  ASSERT_TRUE(stepUntil([&] { return caravans->当前存在食物数 > 0; }, 60))
      << "the caravan goes to the farm and comes home";
  EXPECT_EQ(errorCount(), 0);
}
