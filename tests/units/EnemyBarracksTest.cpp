// Capturing an enemy barracks: progress only with no enemy listed and the hero inside, kept
// across leaving, the capture bar shown and hidden with it, the reward and the general
// recorded and saved, and the all-captured answer the stage gate reads.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "core/PlayerData.h"
#include "platform/assets/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/UIPanel.h"
#include "tests/units/UnitFixture.h"
#include "units/GameGlobalUnits.h"
#include "units/敌方兵营.h"

using engine::GameObject;

namespace {
const glm::vec3 INSIDE{0, 0, 0};
const glm::vec3 AWAY{30, 0, 0};
constexpr double DT = 0.125;  // adds up to whole seconds exactly

class EnemyBarracks : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    writeAsset("UI/测试条.json", R"({"components":{"条":{"kind":"progress"}}})");
    writeAsset("Prefab/测试/奖励.json", R"({"name":"奖励","position":[5,0,5]})");
    writeAsset("Prefab/测试/敌方兵营.json", R"({"name":"敌方兵营","components":[
      {"type":"BoxCollider","isTrigger":true,"size":[4,4,4]},
      {"type":"敌方兵营","_资源进度条":"进度条","占领时间":5,"占领后创建的资源":"Prefab/测试/奖励",
       "解锁的武将ID":"关羽"}],
     "children":[{"name":"进度条","components":[{"type":"UIPanel","package":"测试条","component":"条"}]}]})");
    heroObject = spawn("主角", AWAY);
    heroObject->addComponent<engine::SphereCollider>();
    stepFrames(1);
  }
  /// A barracks wired as a scene wires it: the bar is a child panel named by its path.
  敌方兵营& barracks(const char* reward = "Prefab/测试/奖励", 武将 general = 武将::关羽) {
    GameObject* o = engine::SceneLoader::instantiate("Prefab/测试/敌方兵营");
    auto* b = o->getComponent<敌方兵营>();
    b->占领后创建的资源 = {reward};
    b->解锁的武将ID = general;
    panel = b->_资源进度条.get();
    return *b;
  }
  void stay(glm::vec3 at, double seconds) {
    heroObject->setPosition(at);
    stepFrames(static_cast<int>(seconds / DT), DT);
  }
  engine::ui::GProgressBar& bar() const {
    return *dynamic_cast<engine::ui::GProgressBar*>(panel->ui());
  }
  bool barShown() const { return panel->gameObject().activeSelf(); }
  static int rewards() {
    int n = 0;
    for (GameObject* o : engine::World::get().roots()) n += o->name == "奖励";
    return n;
  }

  GameObject* heroObject = nullptr;
  engine::ui::UIPanel* panel = nullptr;
};
}  // namespace

TEST_F(EnemyBarracks, ThreeSecondsAndTwoMoreAfterLeavingCaptureItAndSaveTheGeneral) {
  auto& b = barracks();
  // Entering and leaving are seen in the physics step, after the frame's update, so the
  // count runs one frame behind the hero: 3 s inside show as 3 s once he has left.
  stay(INSIDE, 3);
  EXPECT_DOUBLE_EQ(b.占领进度(), 3 - DT);
  EXPECT_TRUE(barShown());
  EXPECT_DOUBLE_EQ(bar().max(), 5);
  EXPECT_DOUBLE_EQ(bar().value(), 3 - DT);
  stay(AWAY, 4);
  EXPECT_DOUBLE_EQ(b.占领进度(), 3) << "progress waits while the hero is away";
  EXPECT_TRUE(barShown());
  stay(INSIDE, 2);
  EXPECT_DOUBLE_EQ(b.占领进度(), 5 - DT);
  EXPECT_FALSE(b.已占领);
  EXPECT_EQ(rewards(), 0);
  stay(INSIDE, DT);
  EXPECT_TRUE(b.已占领);
  EXPECT_FALSE(barShown());
  EXPECT_EQ(rewards(), 1);

  auto stored = engine::KeyValueStore::getString("PlayerData");
  ASSERT_TRUE(stored);
  auto record = PlayerData::fromStoredText(*stored);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->上一关击败武将, 武将::关羽);
  EXPECT_EQ(record->待解锁武将列表, std::vector<武将>{武将::关羽});

  stay(AWAY, 1);
  stay(INSIDE, 6);
  EXPECT_EQ(rewards(), 1) << "a captured barracks never captures again";
  EXPECT_FALSE(barShown());
  EXPECT_EQ(GameGlobal::当前角色.待解锁武将列表.size(), 1u);
}

TEST_F(EnemyBarracks, AnyListedEnemyHidesTheBarAndHoldsTheProgress) {
  auto& b = barracks();
  stay(INSIDE, 2 + DT);
  // A revived enemy far away; even an entry whose object is gone blocks.
  GameObject* enemy = spawn("敌", {-40, 0, 0});
  GameGlobal::敌人列表.emplace_back(enemy);
  stay(INSIDE, 4);
  EXPECT_DOUBLE_EQ(b.占领进度(), 2);
  EXPECT_FALSE(barShown());
  world().destroy(enemy);
  stay(INSIDE, 4);
  EXPECT_DOUBLE_EQ(b.占领进度(), 2);
  EXPECT_FALSE(b.已占领);
  GameGlobal::敌人列表.clear();
  stay(INSIDE, 1);
  EXPECT_TRUE(barShown());
  EXPECT_DOUBLE_EQ(b.占领进度(), 3);
  stay(INSIDE, 2);
  EXPECT_TRUE(b.已占领);
}

TEST_F(EnemyBarracks, TheGeneralIsRecordedOnlyWithARewardAndAGeneral) {
  struct Case {
    const char* reward;
    武将 general;
    int rewards;
    bool recorded;
  };
  const Case cases[] = {
      {"Prefab/测试/奖励", 武将::关羽, 1, true},
      {"", 武将::关羽, 0, false},
      {"Prefab/测试/奖励", 武将::NullType, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reward) + (c.general == 武将::NullType ? " none" : " 关羽"));
    GameGlobal::当前角色 = {};
    engine::KeyValueStore::deleteKey("PlayerData");
    auto& b = barracks(c.reward, c.general);
    stay(INSIDE, 5.25);
    EXPECT_TRUE(b.已占领);
    EXPECT_EQ(rewards(), c.rewards);
    EXPECT_EQ(engine::KeyValueStore::getString("PlayerData").has_value(), c.recorded);
    EXPECT_EQ(GameGlobal::当前角色.待解锁武将列表.size(), c.recorded ? 1u : 0u);
    EXPECT_EQ(GameGlobal::当前角色.上一关击败武将, c.recorded ? 武将::关羽 : 武将::NullType);
    stay(AWAY, 0.25);
    world().destroy(&b.gameObject());
    for (GameObject* o : world().roots())
      if (o->name == "奖励") world().destroy(o);
    stepFrames(1);
  }
}

TEST_F(EnemyBarracks, AllCapturedMeansEveryActiveBarracks) {
  auto& first = barracks();
  auto& second = barracks();
  auto& away = barracks();
  away.gameObject().setActive(false);
  EXPECT_FALSE(GameGlobalUnits::敌方兵营全部占领());
  first.已占领 = true;
  EXPECT_FALSE(GameGlobalUnits::敌方兵营全部占领());
  second.已占领 = true;
  EXPECT_TRUE(GameGlobalUnits::敌方兵营全部占领()) << "a hidden barracks does not count";
}
