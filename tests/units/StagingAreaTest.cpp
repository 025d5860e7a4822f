// Muster points by soldier kind, each kind cycling through its own points, and a new
// soldier walking to its point and idling there until the battle.
#include <gtest/gtest.h>

#include "tests/units/UnitFixture.h"
#include "units/友方人工智能.h"
#include "units/备战区.h"
#include "units/造兵来源.h"

using engine::GameObject;
using 状态 = 友方人工智能::人工智能状态机;

namespace {
// Stands in for the soldier production that sends a new soldier off.
class 假造兵控制 : public 造兵来源 {
  ENGINE_COMPONENT(假造兵控制)
 public:
  int lowered = 0;
  void 士兵减少() override { ++lowered; }
  // The barracks' kind decides the muster point, so a soldier from here is sent to a temple point.
  [[nodiscard]] std::string 生成士兵名称() const override { return "巫师"; }
  [[nodiscard]] int 存在士兵数() const override { return 0; }
};
}  // namespace
ENGINE_REGISTER(假造兵控制, 造兵来源) {}

namespace {
// Lays out the points so that a position tells where it came from: x is the index plus one, and z
// is 1 for infantry, 2 for temple and 3 for cavalry.
class StagingArea : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    GameObject* o = world().createObject("备战区");
    area = o->addComponent<备战区>();
    auto points = [&](const char* prefix, int n, float z) {
      std::vector<engine::Ref<GameObject>> list;
      for (int i = 0; i < n; ++i) {
        GameObject* p = world().createObject(prefix + std::to_string(i), o);
        p->setLocalPosition(glm::vec3(static_cast<float>(i + 1), 0, z));
        list.emplace_back(p);
      }
      return list;
    };
    area->步兵备战点列表 = points("步兵", 3, 1);
    area->神庙备战点列表 = points("神庙", 2, 2);
    area->骑兵备战点列表 = points("骑兵", 1, 3);
  }
  备战区* area = nullptr;
};
}  // namespace

TEST_F(StagingArea, EachKindCyclesThroughItsOwnPoints) {
  struct Ask {
    const char* kind;
    glm::vec3 expected;
  };
  // The order matters, since each request moves on the index of its own kind and no other. Unknown
  // names use up infantry points too.
  const Ask asks[] = {
      {"步兵", {1, 0, 1}}, {"巫师", {1, 0, 2}}, {"步兵", {2, 0, 1}}, {"骑兵", {1, 0, 3}},
      {"骑兵", {1, 0, 3}}, {"", {3, 0, 1}},     {"张飞", {1, 0, 1}},  // other names are infantry
      {"巫师", {2, 0, 2}}, {"巫师", {1, 0, 2}},
  };
  for (const Ask& a : asks) {
    SCOPED_TRACE(a.kind);
    EXPECT_EQ(area->获取节点(a.kind), a.expected);
  }
  // Four infantry requests over three points wrap round to index 1, three temple requests over two
  // points also end at 1, and a single cavalry point always leads back to 0.
  EXPECT_EQ(area->步兵备战点索引, 1);
  EXPECT_EQ(area->神庙备战点索引, 1);
  EXPECT_EQ(area->骑兵备战点索引, 0);
}

TEST_F(StagingArea, AKindWithoutPointsGetsTheOriginAndNothingChanges) {
  // With an empty list there is nothing to cycle through, so the index must stay put.
  area->骑兵备战点列表.clear();
  EXPECT_EQ(area->获取节点("骑兵"), glm::vec3(0));
  EXPECT_EQ(area->骑兵备战点索引, 0);
}

TEST_F(StagingArea, ANewSoldierWalksToItsPointOfItsBarracksKindAndIdlesThere) {
  auto* production = world().createObject("兵营")->addComponent<假造兵控制>();

  GameObject* s = spawn("兵", {5, 0, -3});
  stepFrames(1);
  unit(s).去备战点(production);
  auto* ai = s->getComponent<友方人工智能>();
  EXPECT_EQ(ai->当前状态(), 状态::备战点等待);
  EXPECT_EQ(unit(s).目标位置, glm::vec3(1, 0, 2));
  EXPECT_EQ(anim(s), "跑步");
  ASSERT_TRUE(stepUntil([&] { return anim(s) == "待机"; }, 5));
  EXPECT_LE(glm::distance(s->position(), glm::vec3(1, 0, 2)), 1.2f);
  // One state covers both the walk and the wait; only the clip tells them apart.
  EXPECT_EQ(ai->当前状态(), 状态::备战点等待);

  unit(s).死亡();
  EXPECT_EQ(production->lowered, 1) << "the barracks that made it counts one soldier less";
}
