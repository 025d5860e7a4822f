// The game-wide record and its operations: the field table (dump keys, initial values,
// what the scene reset clears), the tutorial's bookkeeping, the battle check, the sound.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "economy/建筑.h"
#include "economy/建筑触发器.h"
#include "economy/当前建筑.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/TestWorld.h"
#include "units/GameGlobalUnits.h"
#include "units/Hero.h"
#include "units/士兵.h"

using engine::GameObject;
using Json = nlohmann::ordered_json;

namespace {
/// Ears for the messages the global operations send.
class TestUnit : public engine::Component {
  ENGINE_COMPONENT(TestUnit)
 public:
  // Counted per component, so a test can tell which unit was reached and how often, not just that
  // some message went out.
  int withdrawn = 0;
  int tutorialPings = 0;
  void 撤回初始位置() { ++withdrawn; }
  void 新手引导() { ++tutorialPings; }
};
}  // namespace

// The names given here tie each message to its counting method; they must match the names the
// senders use, or the counters stay at 0.
ENGINE_REGISTER(TestUnit, engine::Component) {
  t.receiver("撤回初始位置", &TestUnit::撤回初始位置);
  t.receiver("新手引导", &TestUnit::新手引导);
}

namespace {
/// A land plot's share of the start-up: it takes its minimap marker when asked.
class TestPlot : public engine::Component {
  ENGINE_COMPONENT(TestPlot)
 public:
  // Stays empty until the layout signal fires, and also afterwards when the minimap has no marker
  // for this plot.
  engine::Ref<GameObject> 小地图节点;
  void onCreate() override {
    // Connected on creation so that the plot is already listening when start-up asks. The plot
    // passes its own object name, which is how 地块1 ends up with the marker 小地图地块1.
    layout_ = GameInit::布置小地图.connect(
        [this] { 小地图节点 = GameInit::小地图标记(gameObject().name); });
  }

 private:
  // Drops the connection together with the component; the connected lambda captures this and must
  // not outlive it.
  engine::ScopedConnection layout_;
};
}  // namespace

ENGINE_REGISTER(TestPlot, engine::Component) {}

namespace {
// Builds units and camps for the battle tests. The lists it fills are static members of
// GameGlobal, so what a helper appends stays there until an operation or a reset takes it out.
class GameGlobalTest : public TestWorld {
 protected:
  /// A unit body with that health, and ears.
  TestUnit* unit(const std::string& name, GameObject* parent, float health) {
    GameObject* o = world().createObject(name, parent);
    // The battle check judges a unit by this health; the tests below use 0 for a fallen unit and 5
    // for a standing one.
    o->addComponent<士兵>()->生命值 = health;
    return o->addComponent<TestUnit>();
  }
  /// A camp of enemies with the given health, listed in the enemy list.
  GameObject* camp(std::initializer_list<float> healths) {
    // Returns the parent object rather than the enemies, because the tests watch whether the whole
    // camp is removed.
    GameObject* c = world().createObject("敌营");
    int i = 0;
    for (float h : healths) {
      // The list holds the enemies, not the camp. camp({5, 0}) lists 敌0 with health 5 and 敌1 with
      // health 0, both children of 敌营.
      GameGlobal::敌人列表.emplace_back(&unit("敌" + std::to_string(i++), c, h)->gameObject());
    }
    return c;
  }
  // Friends have no common parent, unlike the enemies, so they are reachable only through the
  // friend list.
  void friends(std::initializer_list<float> healths) {
    for (float h : healths)
      GameGlobal::友方列表.emplace_back(&unit("友", nullptr, h)->gameObject());
  }
};
}  // namespace

// Gives every field a value unlike its initial one, then compares three dumps: before the scene
// reset, after it, and after the reset for a new run. The table says which of the first two values
// each field must show after the scene reset.
TEST_F(GameGlobalTest, EveryFieldHasItsDumpKeyInitialValueAndSceneResetRule) {
  // KEPT means the scene reset leaves the changed value alone; CLEARED means it returns to the
  // initial value. The reset for a new run restores both kinds.
  enum Reset { KEPT, CLEARED };
  struct Field {
    const char* name;  ///< its key in the state dump, in the dump's order
    const char* initial;
    Reset reset;
  };
  // The order of rows is checked too, so a new field needs its row at the same place as in the
  // dump. Cleared does not mean zero: 地块开启总数 is set to 4 below and must come back as 1.
  const Field fields[] = {
      {"当前角色",
       R"({"上一关击败武将":-1,"已解锁武将列表":[],"待解锁武将列表":[],"坐骑视频观看次数":3,)"
       R"("拥有永久坐骑":false,"已完成新手引导":false})",
       KEPT},
      {"主城等级", "0", KEPT},
      {"武器库等级", "0", CLEARED},
      {"马厩等级", "0", CLEARED},
      {"已生成马", "false", CLEARED},
      {"骑马", "false", CLEARED},
      {"敌人列表", "[]", CLEARED},
      {"友方列表", "[]", CLEARED},
      {"战斗中", "false", CLEARED},
      {"地块开启总数", "1", CLEARED},
      {"投石车攻击", "false", CLEARED},
      {"投石车目标位置", "null", CLEARED},
      {"基地区域", "true", KEPT},
      {"小地图", "null", CLEARED},
      {"当前兵营", "null", CLEARED},
      {"当前建筑触发器", "null", CLEARED},
      {"_AudioSource", "null", CLEARED},
      {"_backAudio", "null", KEPT},
      {"catapultDamage", "150", KEPT},
      {"投石车已启动", "false", KEPT},
      {"aimPosition", "[0,0,0]", KEPT},
      {"开始空投", "false", KEPT},
      {"空投位置", "[0,0,0]", KEPT},
      {"playerSpeed", "15", KEPT},
      {"rideSpeed", "20", KEPT},
      {"upSpeed", "25", KEPT},
      {"敌人复活时间", "30", KEPT},
      {"金币最大值", "50", KEPT},
      {"食物最大值", "100", KEPT},
      {"新手引导步骤列表", "[false,false,false,false,false,false]", KEPT},
  };
  std::vector<std::string> names;
  for (const Field& f : fields) names.push_back(f.name);
  // Works as an order check only because ordered_json keeps insertion order; the plain json type
  // would hand the keys back sorted.
  auto keys = [](const Json& j) {
    std::vector<std::string> out;
    for (auto& [k, v] : j.items()) out.push_back(k);
    return out;
  };

  // A value of its own in every field, unlike its initial one.
  GameObject* node = world().createObject("节点");
  auto* source = node->addComponent<engine::AudioSource>();
  GameGlobal::当前角色.拥有永久坐骑 = true;
  GameGlobal::主城等级 = 3;
  GameGlobal::武器库等级 = 2;
  GameGlobal::马厩等级 = 1;
  GameGlobal::已生成马 = GameGlobal::骑马 = GameGlobal::战斗中 = true;
  GameGlobal::敌人列表 = GameGlobal::友方列表 = {node};
  GameGlobal::地块开启总数 = 4;
  GameGlobal::投石车攻击 = true;
  GameGlobal::投石车目标位置 = GameGlobal::小地图 = node;
  GameGlobal::基地区域 = false;
  // Owned by the economy; the dump keeps their place among the core's fields.
  当前建筑::当前兵营 = node->addComponent<建筑>();
  当前建筑::当前建筑触发器 = node->addComponent<建筑触发器>();
  GameGlobal::_AudioSource = GameGlobal::_backAudio = source;
  GameGlobal::catapultDamage = 99;
  GameGlobal::投石车已启动 = GameGlobal::开始空投 = true;
  GameGlobal::aimPosition = GameGlobal::空投位置 = glm::vec3(1, 2, 3);
  GameGlobal::playerSpeed = GameGlobal::rideSpeed = GameGlobal::upSpeed = 7;
  GameGlobal::敌人复活时间 = 5;
  GameGlobal::金币最大值 = GameGlobal::食物最大值 = 9;
  // One changed step is enough to make the whole array differ from its initial value.
  GameGlobal::新手引导步骤列表[2] = true;
  const Json before = GameGlobal::toJson();
  int registryClears = 0;
  {
    // The inner block ends the connection before the second reset below. A count of 1 therefore
    // proves both that one reset signals once and that the listener is gone afterwards.
    engine::ScopedConnection registry = GameGlobal::清空注册表.connect([&] { ++registryClears; });
    GameGlobal::重置场景信息();
  }
  const Json after = GameGlobal::toJson();
  GameGlobal::重置场景信息();
  EXPECT_EQ(registryClears, 1) << "the registries clear once, and their listener leaves with them";

  // Must hold before the loop, which looks up each name in a const dump, where a missing key is
  // undefined behaviour.
  ASSERT_EQ(keys(before), names) << "the dump's keys are the field names, in order";
  GameGlobal::resetForNewRun();
  const Json fresh = GameGlobal::toJson();
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    // Parsed rather than compared as text, so that numbers match by value: "15" equals a float
    // dumped as 15.0.
    const Json initial = Json::parse(f.initial);
    EXPECT_EQ(fresh[f.name], initial) << "a new run's value";
    // Without this a field left at its initial value would pass as either kept or cleared.
    ASSERT_NE(before[f.name], initial) << "the test gives every field a value of its own";
    EXPECT_EQ(after[f.name], f.reset == CLEARED ? initial : before[f.name]);
  }
}

TEST_F(GameGlobalTest, TutorialHintFollowsTheFirstOpenStepAndCompletionSaves) {
  GameObject* player = world().createObject("主角");
  player->tag = "Player";
  auto* ears = player->addComponent<TestUnit>();
  GameObject* gold = world().createObject("新手金币");
  GameObject* food = world().createObject("新手食物");
  auto* init = world().createObject("GameInit")->addComponent<GameInit>();
  init->新手金币 = gold;
  init->新手食物 = food;
  // Removed so that the key can reappear only through a save made by the tutorial steps.
  engine::KeyValueStore::deleteKey("PlayerData");  // start-up stored a new record

  // Step 3 is finished out of order on purpose: the hint and arrow must stay on the first open
  // step, not move past the latest finished one.
  GameGlobal::新手引导下一步(3);
  EXPECT_EQ(GameGlobal::新手引导提示(), "前往收集令牌");
  EXPECT_EQ(GameGlobal::新手引导箭头目标(), gold) << "step 0 is still open";
  // Steps 0 to 3 are now done, so the hint moves to step 4; with two steps open nothing is saved
  // yet.
  for (int step : {0, 1, 2}) GameGlobal::新手引导下一步(step);
  EXPECT_EQ(GameGlobal::新手引导提示(), "放置令牌生产士兵");
  EXPECT_FALSE(engine::KeyValueStore::hasKey("PlayerData"));

  GameGlobal::新手引导下一步(4);
  GameGlobal::新手引导下一步(5);
  EXPECT_TRUE(GameGlobal::当前角色.已完成新手引导);
  EXPECT_EQ(GameGlobal::新手引导提示(), "");
  EXPECT_EQ(GameGlobal::新手引导箭头目标(), nullptr);
  ASSERT_TRUE(engine::KeyValueStore::hasKey("PlayerData"));
  // One ping for each call so far: steps 3, 0, 1, 2, 4 and 5.
  EXPECT_EQ(ears->tutorialPings, 6);

  engine::KeyValueStore::deleteKey("PlayerData");
  GameGlobal::新手引导下一步(2);
  EXPECT_TRUE(engine::KeyValueStore::hasKey("PlayerData")) << "a repeated step saves again";
  EXPECT_EQ(ears->tutorialPings, 7);
  // The list has six steps, 0 to 5, so 6 is the first number out of range.
  GameGlobal::新手引导下一步(6);
  EXPECT_TRUE(logged("no step 6", engine::LogLevel::Error));
}

TEST_F(GameGlobalTest, StartUpHandsEveryPlotItsMinimapMarkerAndHidesTheMinimap) {
  GameObject* minimap = world().createObject("小地图");
  GameObject* marker = world().createObject("小地图地块1", minimap);
  auto* plot = world().createObject("地块1")->addComponent<TestPlot>();
  auto* bare = world().createObject("地块2")->addComponent<TestPlot>();
  // Created after the plots, so their connections exist when start-up sends the layout signal.
  world().createObject("GameInit")->addComponent<GameInit>();
  stepFrames(1);
  EXPECT_EQ(plot->小地图节点.get(), marker);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(bare->小地图节点) << "a plot without a marker gets none";
  EXPECT_EQ(GameGlobal::小地图.get(), minimap);
  EXPECT_FALSE(minimap->activeSelf());
}

TEST_F(GameGlobalTest, BattleCheckOutsideABattleChangesNothing) {
  // Both sides have fallen, which would end a battle, but 战斗中 is still false and the check must
  // leave the lists alone.
  camp({0});
  friends({0});
  GameGlobalUnits::检测战斗();
  stepFrames(1);
  EXPECT_EQ(GameGlobal::敌人列表.size(), 1u);
  EXPECT_EQ(GameGlobal::友方列表.size(), 1u);
  EXPECT_NE(world().find("敌营"), nullptr);
}

TEST_F(GameGlobalTest, EnemiesGoneRemovesTheCampAndEndsTheBattle) {
  // Held as a Ref because the camp is destroyed during the test; a raw pointer could not be asked
  // whether it still exists.
  engine::Ref<GameObject> c(camp({0, 0}));
  friends({5});
  GameGlobal::战斗中 = true;
  GameGlobal::投石车攻击 = true;
  GameGlobal::投石车目标位置 = GameGlobal::敌人列表[0];
  GameGlobalUnits::检测战斗();
  stepFrames(1);
  EXPECT_FALSE(c.exists());
  EXPECT_TRUE(GameGlobal::敌人列表.empty()) << "the camp's entries leave with it";
  EXPECT_TRUE(GameGlobal::友方列表.empty());
  EXPECT_FALSE(GameGlobal::战斗中);
  EXPECT_FALSE(GameGlobal::投石车攻击);
  EXPECT_FALSE(GameGlobal::投石车目标位置);
}

TEST_F(GameGlobalTest, FriendsGoneSendsEveryEnemyHome) {
  GameObject* c = camp({5, 0});
  // Two ways of having no friends left: an empty list, and a list whose units all have health 0.
  for (auto friendsHealth : {std::vector<float>{}, std::vector<float>{0, 0}}) {
    for (float h : friendsHealth)
      GameGlobal::友方列表.emplace_back(&unit("友", nullptr, h)->gameObject());
    GameGlobal::战斗中 = true;
    GameGlobalUnits::检测战斗();
    EXPECT_FALSE(GameGlobal::战斗中);
    EXPECT_TRUE(GameGlobal::友方列表.empty());
  }
  stepFrames(1);
  EXPECT_NE(world().find("敌营"), nullptr);
  // One withdrawal per round makes 2, for the enemy with health 0 as well as the standing one.
  for (GameObject* e : c->children()) EXPECT_EQ(e->getComponent<TestUnit>()->withdrawn, 2);
}

TEST_F(GameGlobalTest, BothSidesGoneRemoveTheCampAndSendNoOneElseHome) {
  // The only enemy has fallen and the friend list is empty, so both endings apply; the removal of
  // the camp must win.
  engine::Ref<GameObject> c(camp({0}));
  GameGlobal::战斗中 = true;
  GameGlobalUnits::检测战斗();
  stepFrames(1);
  EXPECT_FALSE(c.exists());
  EXPECT_FALSE(GameGlobal::战斗中);
}

TEST_F(GameGlobalTest, EmptySceneHasNoMonstersAndNoBarracksToCapture) {
  EXPECT_EQ(GameGlobalUnits::怪物总数(), 0);
  // With no barracks at all the answer is true, so a caller cannot read it as proof that something
  // was captured.
  EXPECT_TRUE(GameGlobalUnits::敌方兵营全部占领());
}

TEST_F(GameGlobalTest, SoundPlaysOnTheEffectSourceOnlyWhenBothExistAndMuteReachesEverySource) {
  // Neither this call, made without a source, nor the empty clip below may count, which leaves
  // exactly one one-shot.
  GameGlobal::播放音效({"Sound/拾取"});
  auto* source = world().createObject("音效")->addComponent<engine::AudioSource>();
  GameGlobal::_AudioSource = source;
  GameGlobal::播放音效({});
  GameGlobal::播放音效({"Sound/拾取"});
  EXPECT_EQ(source->oneShotCount(), 1);

  auto* music = world().createObject("背景音乐")->addComponent<engine::AudioSource>();
  GameGlobal::_backAudio = music;
  GameGlobalUnits::AudioMute();  // with no hero, his run sound is simply not there
  GameObject* runNode = world().createObject("跑步音效");
  auto* run = runNode->addComponent<engine::AudioSource>();
  auto* hero = world().createObject("主角")->addComponent<Hero>();
  hero->跑步音效节点 = runNode;
  Hero::Ptr = hero;
  GameGlobalUnits::AudioMute();
  EXPECT_TRUE(source->mute && music->mute);
  EXPECT_EQ(source->volume, 0);
  EXPECT_EQ(run->volume, 0);
  GameGlobalUnits::AudioPlay();
  EXPECT_FALSE(source->mute || music->mute);
  EXPECT_EQ(source->volume, 1);
  EXPECT_EQ(run->volume, 1);
}
