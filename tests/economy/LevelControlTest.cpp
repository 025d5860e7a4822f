// Level control: what a level offers, the upgrade and its re-check of the other buildings,
// the tutorial steps, models and effects, the per-kind reactions, and demolition.
#include "core/GameGlobal.h"
#include "economy/EconomySignals.h"
#include "platform/assets/SceneLoader.h"
#include "platform/scene/World.h"
#include "tests/economy/BuildingFixture.h"

namespace {
/// Stands in for the demolition trigger: keeps the refund it is handed.
class 测试拆除触发器 : public engine::Component {
  ENGINE_COMPONENT(测试拆除触发器)
 public:
  // No refund can be -1, so a demolition that never reached this component is told apart from one
  // that refunded 0.
  int 退还 = -1;
  void 拆除(int 金币) { 退还 = 金币; }
};
}  // namespace

ENGINE_REGISTER(测试拆除触发器, engine::Component) {
  // The building cannot know this test type, so the handler is registered under the name "拆除" and
  // the refund arrives as a message of that name.
  t.receiver("拆除", &测试拆除触发器::拆除);
}

// Temple and stable ask for main city levels 1 and 2, so a single city upgrade must open the first
// and leave the second locked. That shows the re-check compares levels instead of simply opening
// whatever waits on the city.
TEST_F(BuildingTest, UpgradeUnlocksOtherBuildingsHalfASecondLater) {
  auto* city = 建造({.等级 = {{.金币 = 1}, {.金币 = 1}}});
  auto* temple = 建造({.名称 = "神庙",
                       .类型 = "神庙",
                       .等级 = {{.金币 = 2, .前置 = "主城", .前置等级 = 1}},
                       .x = 10});
  auto* stable = 建造({.名称 = "马厩",
                       .类型 = "马厩",
                       .等级 = {{.金币 = 2, .前置 = "主城", .前置等级 = 2}},
                       .x = 20});
  主角(1);
  stepFrames(1);
  // The lock page follows the main city level asked for, here 1 and for the stable 2; -1 means
  // that no lock is shown.
  EXPECT_EQ(锁页(temple, 0), 1);
  EXPECT_FALSE(显示中(*节点(temple, 0).find("触发器")));
  EXPECT_EQ(锁页(stable, 0), 2);

  走进(city, 0);
  等待(0.2);
  ASSERT_EQ(建筑of(city).当前等级, 1);
  EXPECT_TRUE(logged("主城 当前等级 1"));
  EXPECT_FALSE(显示中(节点(city, 0)));
  // The new node offers its own level as soon as its bar has started.
  EXPECT_EQ(条(city, 1), "0/1 1");
  EXPECT_EQ(锁页(temple, 0), 1) << "the re-check waits half a second";

  // Together with the 0.2 s above this makes 0.6 s since the hero stepped in, enough for the
  // delayed re-check to have run.
  等待(0.4);
  EXPECT_TRUE(logged("刷新所有等级控制"));
  EXPECT_EQ(锁页(temple, 0), -1);
  EXPECT_TRUE(显示中(*节点(temple, 0).find("触发器")));
  EXPECT_EQ(条(temple, 0), "0/2 2");
  EXPECT_EQ(锁页(stable, 0), 2);
}

TEST_F(BuildingTest, BuildingsOfOneNameDoNotRefreshEachOther) {
  建造({.等级 = {{}}});
  auto* temple = 建造({.名称 = "同名", .类型 = "神庙", .等级 = {{.金币 = 1}}, .x = 10});
  // The twin and the armoury below ask for the same temple level, but only the twin shares the
  // temple's name. The armoury opening proves that the re-check ran, so the twin's lock can only
  // come from being passed over.
  auto* twin =
      建造({.名称 = "同名", .类型 = "马厩", .等级 = {{.前置 = "神庙", .前置等级 = 1}}, .x = 20});
  auto* other = 建造(
      {.名称 = "武器库", .类型 = "武器库", .等级 = {{.前置 = "神庙", .前置等级 = 1}}, .x = 30});
  主角(1);
  走进(temple, 0);
  等待(1);
  ASSERT_EQ(建筑of(temple).当前等级, 1);
  EXPECT_EQ(锁页(twin, 0), 1);
  EXPECT_EQ(锁页(other, 0), -1);
  EXPECT_TRUE(显示中(*节点(other, 0).find("触发器")));
}

TEST_F(BuildingTest, TutorialStepOnlyForTheFirstBuild) {
  struct Row {
    const char* 类型;
    int 起始等级;
    bool 已完成引导;
    int 步骤;  ///< the step reported, -1 for none
  };
  const Row rows[] = {
      {"主城", 0, false, 1},  {"神庙", 0, false, 2}, {"主城", 1, false, -1},
      {"神庙", 1, false, -1}, {"主城", 0, true, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.类型) + " from level " + std::to_string(r.起始等级));
    // Step flags raised by one row would fail the next, so each row gets a fresh fixture. Tearing
    // down first keeps the calls paired with the framework's own SetUp before the test and
    // TearDown after it.
    TearDown();
    SetUp();
    GameGlobal::当前角色.已完成新手引导 = r.已完成引导;
    // Set before the building is made, because a main city takes its starting level from this
    // global; other kinds take theirs from the description.
    GameGlobal::主城等级 = r.起始等级;
    auto* b = 建造({.名称 = r.类型,
                    .类型 = r.类型,
                    .等级 = {{.金币 = 1}, {.金币 = 1}},
                    .当前等级 = r.起始等级});
    主角(1);
    走进(b, r.起始等级);
    等待(0.2);
    ASSERT_EQ(建筑of(b).当前等级, r.起始等级 + 1);
    for (int step = 0; step < 6; ++step) {
      // Entries 0 to 5 are compared with the expected index, so a row with 2 demands that entry 2
      // alone is set, and a row with -1 matches no entry and demands that none is.
      EXPECT_EQ(GameGlobal::新手引导步骤列表[static_cast<std::size_t>(step)], step == r.步骤)
          << "step " << step;
    }
  }
}

TEST_F(BuildingTest, MainCityModelsAndUpgradeEffect) {
  writeAsset("Prefab/Effect/主基地升级2.json", R"({"name":"特效2","position":[1,2,3]})");
  int played = 0;
  // Declared after the counter it captures by reference, so the connection is dropped before the
  // counter goes out of scope.
  engine::ScopedConnection sound =
      EconomySignals::播放音效.connect([&](界面音效 s) { played += s == 界面音效::主基地升级; });
  auto* city = 建造({.等级 = {{.金币 = 1}, {.金币 = 1}, {.金币 = 1}, {.金币 = 1}}});
  士兵& hero = 主角(1);
  走进(city, 0);
  等待(0.2);
  ASSERT_EQ(建筑of(city).当前等级, 1);
  EXPECT_EQ(GameGlobal::主城等级, 1);
  engine::GameObject* model = 控制(city, 1).当前模型();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->parent(), &节点(city, 1));
  EXPECT_EQ(model->localPosition(), glm::vec3(0, 5, 0)) << "a main city model keeps its placement";
  EXPECT_EQ(world().find("特效2"), nullptr) << "level 1 has no effect";

  // The level before took the hero's only coin, so he is given the price of the next one.
  hero.金币 = 1;
  走进(city, 1);
  等待(0.2);
  ASSERT_EQ(建筑of(city).当前等级, 2);
  engine::GameObject* effect = world().find("特效2");
  ASSERT_NE(effect, nullptr);
  // The effect stands at the scene root, so the position in its template is its world position and
  // does not shift with the city's node.
  EXPECT_EQ(effect->parent(), nullptr);
  EXPECT_EQ(effect->position(), glm::vec3(1, 2, 3));

  hero.金币 = 1;
  走进(city, 2);
  等待(0.2);
  ASSERT_EQ(建筑of(city).当前等级, 3);

  // Level 4 has no effect template: one error naming it, and the level stands.
  hero.金币 = 1;
  走进(city, 3);
  等待(0.2);
  EXPECT_EQ(建筑of(city).当前等级, 4);
  EXPECT_EQ(GameGlobal::主城等级, 4);
  EXPECT_EQ(timesLogged("Prefab/Effect/主基地升级4"), 1);
  // One sound for each of the four upgrades, including level 1, which has no effect, and level 4,
  // whose template cannot be loaded.
  EXPECT_EQ(played, 4);
}

TEST_F(BuildingTest, OtherBuildingsLoadTheirModelBySpawnNameAndLevel) {
  auto* temple = 建造({.名称 = "神庙", .类型 = "神庙", .等级 = {{.金币 = 1}, {.金币 = 1}}});
  auto* lost = 建造({.名称 = "无", .类型 = "神庙", .等级 = {{}}, .生成士兵名称 = "无", .x = 10});
  主角(1);
  走进(temple, 0);
  等待(0.2);
  engine::GameObject* model = 控制(temple, 1).当前模型();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->name, "测1");
  EXPECT_EQ(model->localPosition(), glm::vec3(0.0f))
      << "set on the node, whatever its template says";

  走进(lost, 0);
  等待(0.2);
  EXPECT_EQ(建筑of(lost).当前等级, 1);
  EXPECT_EQ(控制(lost, 1).当前模型(), nullptr);
  // The model path is "Prefab/建筑_" plus spawn name plus level, so spawn name 无 at level 1 gives
  // this one. The failed load costs one error and no model, while the upgrade itself stands.
  EXPECT_EQ(timesLogged("Prefab/建筑_无1"), 1);
}

TEST_F(BuildingTest, NewLevelReachesTheGameWideRecord) {
  struct Row {
    const char* 类型;
    // The global that must receive the new level, or null for a kind that has none to check.
    int* 等级;
    int 武器库信号;
  };
  const Row rows[] = {
      {"武器库", &GameGlobal::武器库等级, 1},
      {"马厩", &GameGlobal::马厩等级, 0},
      {"神庙", nullptr, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.类型);
    TearDown();
    SetUp();
    int forge = 0;
    // Made inside the loop so that it ends with the row's own counter, before the next row tears
    // the world down.
    engine::ScopedConnection c = 建筑::武器库升级.connect([&] { ++forge; });
    建造({.等级 = {{}}});
    auto* b = 建造({.名称 = r.类型, .类型 = r.类型, .等级 = {{}}, .x = 10});
    主角();
    走进(b, 0);
    等待(0.2);
    ASSERT_EQ(建筑of(b).当前等级, 1);
    EXPECT_TRUE(logged(std::string(r.类型) + " 当前等级 1"));
    if (r.等级) {
      EXPECT_EQ(*r.等级, 1);
    }
    EXPECT_EQ(forge, r.武器库信号);
    // The city stands unbuilt beside the tested building, so any rise here would mean another kind
    // had written to the main city's record.
    EXPECT_EQ(GameGlobal::主城等级, 0);
  }
}

TEST_F(BuildingTest, DemolitionRefundsAndEveryLevelIsPaidAgain) {
  auto* temple = 建造({.名称 = "神庙", .类型 = "神庙", .等级 = {{.金币 = 3}, {.食物 = 2}}});
  auto* demolish = world().createObject("拆除", temple);
  auto* refund = demolish->addComponent<测试拆除触发器>();
  demolish->setActive(false);
  建筑of(temple).拆除控制 = refund;
  士兵& hero = 主角(3, 2);
  走进(temple, 0);
  等待(0.5);
  走进(temple, 1);
  等待(0.5);
  ASSERT_EQ(建筑of(temple).当前等级, 2);
  // Only gold is totalled: the first level's 3 gold counts and the second level's 2 food does not,
  // which is why the refund below is 3.
  EXPECT_EQ(建筑of(temple).金币总消耗, 3);
  EXPECT_TRUE(demolish->activeSelf()) << "shown at the top level";
  EXPECT_FALSE(显示中(*节点(temple, 2).find("触发器"))) << "nothing is left to buy on top";
  engine::GameObject* model = 控制(temple, 2).当前模型();
  ASSERT_NE(model, nullptr);

  离开();
  建筑of(temple).拆除();
  stepFrames(1);
  EXPECT_EQ(建筑of(temple).当前等级, 0);
  EXPECT_EQ(refund->退还, 3);
  EXPECT_FALSE(demolish->activeSelf());
  EXPECT_EQ(建筑of(temple).金币总消耗, 0);
  EXPECT_EQ(控制(temple, 2).当前模型(), nullptr);
  EXPECT_TRUE(显示中(节点(temple, 0)));
  EXPECT_FALSE(显示中(节点(temple, 2)));
  EXPECT_EQ(建筑of(temple).生成士兵名称, "测") << "only a barracks gives up its general";
  EXPECT_EQ(条(temple, 0), "0/3 3");

  hero.金币 = 3;
  hero.食物 = 2;
  走进(temple, 0);
  等待(0.5);
  走进(temple, 1);
  等待(0.5);
  EXPECT_EQ(建筑of(temple).当前等级, 2);
  // Had the demolition left any earlier payment in place, the second build would cost less and the
  // hero would have something left over.
  EXPECT_EQ(hero.金币, 0);
  EXPECT_EQ(hero.食物, 0);
  // The total restarts from 0 at a demolition; carried over, it would now be 6 and a second
  // demolition would refund too much.
  EXPECT_EQ(建筑of(temple).金币总消耗, 3);
  // The rebuilt top level stands quiet: nothing to pay, no lock panel, nothing logged.
  等待(1);
  engine::GameObject& top = 节点(temple, 2);
  EXPECT_FALSE(显示中(*top.find("触发器")));
  EXPECT_FALSE(显示中(*top.find("进度条")));
  EXPECT_EQ(锁页(temple, 2), -1);
  EXPECT_EQ(timesLogged("has no page"), 0);
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(BuildingTest, ABuildingThatStartsAboveLevelZeroStandsWithItsLevelsModel) {
  GameGlobal::主城等级 = 2;
  // No starting level is given, so the 2 checked below can only come from the global. The temple
  // is given its own level 1 instead.
  auto* city = 建造({.等级 = {{.金币 = 1}, {.金币 = 1}, {.金币 = 1}}});
  auto* temple = 建造(
      {.名称 = "神庙", .类型 = "神庙", .等级 = {{.金币 = 1}, {.金币 = 1}}, .当前等级 = 1, .x = 10});
  ASSERT_EQ(建筑of(city).当前等级, 2) << "carried over from the last scene";
  engine::GameObject* model = 控制(city, 2).当前模型();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->name, "城2");
  EXPECT_EQ(model->parent(), &节点(city, 2));
  model = 控制(temple, 1).当前模型();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->name, "测1");
  // Upgrading on from there swaps the model as from any level.
  主角(1);
  走进(temple, 1);
  等待(0.2);
  ASSERT_EQ(建筑of(temple).当前等级, 2);
  ASSERT_NE(控制(temple, 2).当前模型(), nullptr);
  EXPECT_EQ(控制(temple, 2).当前模型()->name, "测2");
}

TEST_F(BuildingTest, DemolishedInfantryBarracksAsksForAGeneralAgain) {
  // The barracks' level 1 model is looked up by the general's name, so this template lets the
  // upgrade load one.
  writeAsset("Prefab/建筑_关羽1.json", R"({"name":"关羽兵营"})");
  auto* barracks =
      建造({.名称 = "步兵兵营", .类型 = "步兵兵营", .等级 = {{}}, .生成士兵名称 = "关羽"});
  主角();
  走进(barracks, 0);
  等待(0.2);
  ASSERT_EQ(建筑of(barracks).当前等级, 1);
  建筑of(barracks).拆除();
  // Read without stepping a frame, so the name has to be cleared within the demolition call
  // itself.
  EXPECT_EQ(建筑of(barracks).生成士兵名称, "");
}

TEST_F(BuildingTest, LevelNodeWithoutControlIsSkippedWithOneError) {
  auto* temple = 建造({.名称 = "神庙", .类型 = "神庙", .等级 = {{}}});
  // Only the control component of level 1 goes; its node stays, and so does level 0's control,
  // which takes the upgrade. The frame stepped next lets the removal finish before the hero walks
  // in.
  world().destroy(&控制(temple, 1));
  stepFrames(1);
  主角();
  走进(temple, 0);
  等待(0.2);
  EXPECT_EQ(建筑of(temple).当前等级, 1);
  EXPECT_EQ(timesLogged("缺少等级控制"), 1);
}

TEST_F(BuildingTest, BuildingListFollowsTheScene) {
  auto* a = 建造({.名称 = "甲"});
  auto* b = 建造({.名称 = "乙", .x = 10});
  ASSERT_EQ(建筑::建筑列表().size(), 2u);
  EXPECT_EQ(建筑::建筑列表()[0].get(), &建筑of(a));
  world().destroy(b);
  stepFrames(1);
  ASSERT_EQ(建筑::建筑列表().size(), 1u);
  GameGlobal::重置场景信息();
  // The first building still stands in the scene, so the reset empties the list itself and does
  // not wait for buildings to be destroyed.
  EXPECT_TRUE(建筑::建筑列表().empty());
}

TEST_F(BuildingTest, TheShippedWarehouseDemolishedAndRebuiltLogsNothingAndItsTopLevelStaysQuiet) {
  // The shipped warehouse's three levels wait for main city levels 1 to 3, so a city at 3 leaves
  // only the price to pay.
  GameGlobal::主城等级 = 3;
  建造({.等级 = {{.金币 = 1}, {.金币 = 1}, {.金币 = 1}}});
  engine::GameObject* warehouse = engine::SceneLoader::instantiate("Prefab/建筑/仓库");
  ASSERT_NE(warehouse, nullptr);
  warehouse->setPosition(glm::vec3(20, 0, 0));
  士兵& hero = 主角();
  auto buildAll = [&] {
    for (int level = 0; level < 3; ++level) {
      hero.金币 = 200;
      走进(warehouse, level);
      // At about a tenth of a second per coin, 12 s covers a price of some 115 gold with half a
      // second to spare. The purse is refilled for each level, so leftovers do not matter.
      等待(12);
    }
    离开();
    // Outlasts the half-second re-check that follows an upgrade, so none is still pending when the
    // building is demolished.
    等待(1);
  };
  buildAll();
  ASSERT_EQ(建筑of(warehouse).当前等级, 3);
  建筑of(warehouse).拆除();
  等待(1);
  EXPECT_EQ(锁页(warehouse, 3), -1) << "the top level hides its lock after a demolition";
  buildAll();
  EXPECT_EQ(建筑of(warehouse).当前等级, 3);
  engine::GameObject& top = 节点(warehouse, 3);
  EXPECT_FALSE(显示中(*top.find("触发器")));
  EXPECT_EQ(锁页(warehouse, 3), -1);
  EXPECT_EQ(errorCount(), 0) << "no page of the lock panel is asked for that it lacks";
}
