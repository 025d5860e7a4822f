// The stage gate: small stages shown one at a time, the gate opening once the shown one is
// cleared, the interlude between two of them and the scene's end at the last; and the
// proximity display of a field resource.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameGlobal.h"
#include "economy/野外采集资源.h"
#include "platform/physics/Collider.h"
#include "platform/store/KeyValueStore.h"
#include "siege/小关卡触发.h"
#include "siege/远距离检测.h"
#include "tests/units/UnitFixture.h"
#include "ui/AdManager.h"
#include "units/敌方兵营.h"
#include "units/造兵来源.h"

using engine::GameObject;

namespace {
// A production that keeps its own count of living soldiers.
class 测试兵营 : public 造兵来源 {
  ENGINE_COMPONENT(测试兵营)
 public:
  int alive = 0;
  // There is no floor at zero, so one call too many leaves -1 and shows up where the disbanding
  // test expects 0.
  void 士兵减少() override { --alive; }
  [[nodiscard]] std::string 生成士兵名称() const override { return "步兵"; }
  [[nodiscard]] int 存在士兵数() const override { return alive; }
};
}  // namespace
ENGINE_REGISTER(测试兵营, 造兵来源) {}

namespace {
// The gate's box reaches 2 units from its centre on each axis, so START and AWAY, both 20 units
// off, lie well outside it.
const glm::vec3 START{-20, 0, 0};
const glm::vec3 GATE{0, 0, 0};
const glm::vec3 AWAY{0, 0, 20};
constexpr float INTERLUDE = 2;  ///< seconds

/// What a small stage holds.
enum class 内容 { 空, 活敌人, 未占领兵营, 已占领兵营 };

class StageGate : public UnitTest {
 protected:
  // The base class resets the world and opens the asset overlay, so it must run before the scene
  // file is written and the objects are made. The carriage starts hidden, so finding it active
  // later means the gate turned it on.
  void SetUp() override {
    UnitTest::SetUp();
    writeAsset("Scenes/下一关.json", R"({"objects":[{"name":"下一关的地"}]})");
    hero = spawn("主角", START);
    hero->addComponent<engine::SphereCollider>();
    wayMark = world().createObject("路标");
    carriage = world().createObject("马车");
    carriage->setActive(false);
  }

  /// The gate over the given small stages, the first shown and the rest hidden, as a scene
  /// lays them out; one frame run so that it has started.
  小关卡触发& gateOver(const std::vector<内容>& stages, const std::string& next = "下一关") {
    GameObject* o = world().createObject("小关卡触发");
    o->setPosition(GATE);
    auto* box = o->addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = glm::vec3(4);
    effect = world().createObject("特效", o);
    auto* g = o->addComponent<小关卡触发>();
    // The fields are set before the first frame runs, since the component starts in that frame and
    // must find its nodes and stages in place.
    g->特效节点 = effect;
    g->马车节点 = carriage;
    g->每次隐藏列表 = {wayMark};
    g->间隔时间 = INTERLUDE;
    g->通关跳转场景 = next;
    for (std::size_t i = 0; i < stages.size(); ++i) {
      GameObject* stage = world().createObject("小关卡" + std::to_string(i + 1));
      fill(*stage, stages[i]);
      stage->setActive(i == 0);
      g->小关卡列表.emplace_back(stage);
    }
    stepFrames(1);
    return *g;
  }

  // 内容::空 matches neither branch and leaves the stage bare. The barracks' captured flag is written
  // directly, so no fight is needed to bring it about.
  void fill(GameObject& stage, 内容 what) {
    if (what == 内容::活敌人) {
      GameObject* camp = world().createObject("敌营", &stage);
      spawn("敌", {0, 0, 40}, camp);
      arm(*camp);
    } else if (what == 内容::未占领兵营 || what == 内容::已占领兵营) {
      auto* b = world().createObject("敌方兵营", &stage)->addComponent<敌方兵营>();
      b->已占领 = what == 内容::已占领兵营;
    }
  }

  /// The hero walks out of the gate and back in.
  void passGate() {
    // Stepping out first makes the return a new entry even when the hero already stands in the
    // gate. Each move gets a frame of its own; without the one in between, the gate would never
    // see him outside.
    walk(AWAY);
    walk(GATE);
  }
  void walk(glm::vec3 to) {
    hero->setPosition(to);
    stepFrames(1);
  }
  [[nodiscard]] bool shown(const 小关卡触发& g, std::size_t i) const {
    return g.小关卡列表[i]->activeSelf();
  }
  [[nodiscard]] nlohmann::json storedRecord() const {
    auto text = engine::KeyValueStore::getString("PlayerData");
    return text ? nlohmann::json::parse(*text) : nlohmann::json::object();
  }

  /// A table's row starts from a world of its own.
  void fresh() {
    // Objects from the previous row are gone after this, so pointers and references taken before
    // it must not be used again. SetUp renews the members it makes; effect is renewed by the next
    // gateOver.
    TearDown();
    SetUp();
  }

  GameObject* hero = nullptr;
  GameObject* wayMark = nullptr;
  GameObject* carriage = nullptr;
  GameObject* effect = nullptr;
};
}  // namespace

TEST_F(StageGate, EveryPassageButTheLastMovesOnOneSmallStageAndTheLastLoadsTheNextScene) {
  // Three stages give two interludes and then the load; a single stage goes straight to the load,
  // the inner loop running no passage.
  for (std::size_t count : {3u, 1u}) {
    SCOPED_TRACE(std::to_string(count) + " small stages");
    fresh();
    // The advert adapter in use, with one subscriber of the scene.
    auto* ads = world().createObject("广告")->addComponent<AdManager>();
    auto subscriber = ads->rewardedVideoAdOnCloseHandle.connect([] {});
    // The start values are chosen so that a reset can be told from a value never touched: 地块开启总数
    // must go from 4 to 1, while 主城等级 must stay at 2.
    GameGlobal::战斗中 = true;
    GameGlobal::地块开启总数 = 4;
    GameGlobal::主城等级 = 2;
    小关卡触发& gate = gateOver(std::vector<内容>(count, 内容::空));
    ASSERT_TRUE(effect->activeSelf()) << "a stage with no camp is cleared at once";

    for (std::size_t passage = 1; passage < count; ++passage) {
      SCOPED_TRACE("passage " + std::to_string(passage));
      passGate();
      EXPECT_FALSE(hero->activeSelf());
      EXPECT_TRUE(carriage->activeSelf());
      EXPECT_FALSE(wayMark->activeSelf());
      for (std::size_t i = 0; i < count; ++i) EXPECT_FALSE(shown(gate, i)) << i;
      // The interlude is 2 s, or 120 frames. This checks after 114 and the next step after 126,
      // which leaves six frames either way for the order of updates within a frame.
      stepFrames(static_cast<int>(INTERLUDE * 60) - 6);
      EXPECT_FALSE(hero->activeSelf()) << "the interlude lasts its interval";

      stepFrames(12);
      EXPECT_TRUE(hero->activeSelf());
      EXPECT_EQ(hero->position(), START);
      EXPECT_FALSE(carriage->activeSelf());
      EXPECT_TRUE(wayMark->activeSelf());
      EXPECT_EQ(gate.当前关卡索引(), static_cast<int>(passage));
      EXPECT_TRUE(shown(gate, passage));
      EXPECT_FALSE(effect->activeSelf()) << "the gate opens anew for each small stage";
      // 61 frames are just over a second, by which time the gate must have noticed that the new
      // stage, which holds nothing, is cleared.
      stepFrames(61);
      EXPECT_TRUE(effect->activeSelf());
      EXPECT_TRUE(GameGlobal::战斗中) << "an advance leaves the battle flag alone";
      EXPECT_EQ(ads->rewardedVideoAdOnCloseHandle.count(), 1u);
    }

    // The scene is replaced at the end of this frame, the gate with it.
    passGate();
    EXPECT_EQ(ads->rewardedVideoAdOnCloseHandle.count(), 0u) << "no listener of the old scene";
    EXPECT_EQ(storedRecord()["已完成新手引导"], true);
    EXPECT_FALSE(GameGlobal::战斗中);
    EXPECT_EQ(GameGlobal::地块开启总数, 1);
    EXPECT_EQ(GameGlobal::主城等级, 2) << "the main city's level carries over";
    EXPECT_EQ(world().sceneName(), "下一关");
    EXPECT_NE(world().find("下一关的地"), nullptr);
    EXPECT_EQ(errorCount(), 0);
  }
}

TEST_F(StageGate, AnEnemyAliveOrABarracksUncapturedInTheShownStageKeepsTheGateShut) {
  struct Case {
    const char* what;
    // Two stages in each row: passing an open gate then starts an interlude instead of loading a
    // scene, and the hero going inactive is the sign that he got through.
    std::vector<内容> stages;
    bool open;
  };
  const Case cases[] = {
      {"an enemy alive in its camp", {内容::活敌人, 内容::空}, false},
      {"an enemy barracks not captured", {内容::未占领兵营, 内容::空}, false},
      {"the barracks captured", {内容::已占领兵营, 内容::空}, true},
      {"enemies and a barracks only in the hidden stage", {内容::空, 内容::活敌人}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    小关卡触发& gate = gateOver(c.stages);
    stepFrames(61);
    EXPECT_EQ(effect->activeSelf(), c.open);
    passGate();
    EXPECT_EQ(hero->activeSelf(), !c.open) << "the hero passes only an open gate";
    EXPECT_EQ(gate.可通关(), c.open);
  }
}

TEST_F(StageGate, AStageClearedWhileTheHeroStandsInTheGateWaitsForHimToWalkInAgain) {
  小关卡触发& gate = gateOver({内容::未占领兵营, 内容::空});
  walk(GATE);
  // The hero has already entered while the gate was shut, and that entry must not be kept and
  // acted on once the stage is cleared.
  gate.小关卡列表[0]->find("敌方兵营")->getComponent<敌方兵营>()->已占领 = true;
  stepFrames(61);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_TRUE(hero->activeSelf()) << "standing inside is not walking in";
  passGate();
  EXPECT_FALSE(hero->activeSelf());
}

TEST_F(StageGate, AnAdvanceDisbandsTheArmyAndKeepsTheBaseAndTheLoad) {
  auto* barracks = world().createObject("兵营")->addComponent<测试兵营>();
  barracks->alive = 3;
  auto* hiddenBarracks = world().createObject("远处兵营")->addComponent<测试兵营>();
  hiddenBarracks->alive = 2;
  hiddenBarracks->gameObject().setActive(false);
  GameObject* city = world().createObject("主城");
  // A Ref reads as false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<GameObject> soldier = spawn("兵", {5, 0, -5});
  // An enemy with no camp is in the enemy list without holding the gate shut.
  spawn("敌", {40, 0, 40});
  stepFrames(1);
  GameGlobal::友方列表 = {soldier};
  ASSERT_FALSE(GameGlobal::敌人列表.empty());
  unit(hero).金币 = 17;
  unit(hero).食物 = 30;
  gateOver({内容::空, 内容::空});

  passGate();
  stepFrames(1);
  EXPECT_FALSE(soldier) << "no friendly soldier is left";
  EXPECT_TRUE(GameGlobal::敌人列表.empty());
  EXPECT_TRUE(GameGlobal::友方列表.empty());
  EXPECT_EQ(barracks->alive, 0);
  EXPECT_EQ(hiddenBarracks->alive, 2) << "only active barracks are reset";
  EXPECT_TRUE(city->activeSelf());
  EXPECT_EQ(unit(hero).金币, 17);
  EXPECT_EQ(unit(hero).食物, 30);
}

TEST_F(StageGate, ABrokenGateSaysSoOnceAndLeavesThePlayerWhereHeIs) {
  struct Case {
    const char* what;
    std::vector<内容> stages;
    std::string next;
    const char* error;
    bool saved;
  };
  // There are two passages below. A bad scene name is logged on each of them, so twice; the empty
  // list is logged once however often he walks in. The rows with a bad name still save and reset
  // the state, although no scene follows.
  const Case cases[] = {
      {"no small stage", {}, "下一关", "empty 小关卡列表", false},
      {"a scene that is not there", {内容::空}, "无此场景", "\"无此场景\" is no scene", true},
      {"no scene named", {内容::空}, "", "\"\" is no scene", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    GameGlobal::战斗中 = true;
    auto* ads = world().createObject("广告")->addComponent<AdManager>();
    auto subscriber = ads->rewardedVideoAdOnCloseHandle.connect([] {});
    小关卡触发& gate = gateOver(c.stages, c.next);
    stepFrames(61);
    passGate();
    stepFrames(2);
    passGate();
    stepFrames(2);
    // The world was built by hand and has no scene name, so an empty one shows that nothing was
    // loaded.
    EXPECT_EQ(world().sceneName(), "");
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_EQ(effect->activeSelf(), !c.stages.empty()) << "an empty list never opens";
    EXPECT_EQ(timesLogged(c.error), c.saved ? 2 : 1) << "once per passage, never per frame";
    EXPECT_EQ(errorCount(), timesLogged(c.error));
    EXPECT_EQ(storedRecord().value("已完成新手引导", false), c.saved);
    EXPECT_EQ(GameGlobal::战斗中, !c.saved) << "the scene state is reset whatever the name";
    EXPECT_EQ(gate.已通关, c.saved);
    EXPECT_EQ(ads->rewardedVideoAdOnCloseHandle.count(), 1u) << "this scene's HUD still listens";
  }
}

// [SECTION] The proximity display

TEST_F(StageGate, AResourcesProximityNodeShowsWhileTheHeroIsNearAndItCanBeHarvested) {
  const glm::vec3 TREE{10, 0, 10};
  GameObject* tree = world().createObject("树");
  tree->setPosition(TREE);
  auto* box = tree->addComponent<engine::BoxCollider>();
  box->isTrigger = true;
  // The box reaches half a unit from the tree and the sphere 5 units. NEAR, 3 units off, lies
  // inside the sphere but outside the box; TREE is inside both, which is what harvests it.
  box->size = glm::vec3(1);
  GameObject* near = world().createObject("远距离检测", tree);
  auto* sphere = near->addComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 5;
  GameObject* marker = world().createObject("提示", near);
  near->addComponent<远距离检测>()->控制节点 = marker;
  auto* resource = tree->addComponent<野外采集资源>();
  resource->远程采集节点 = near;
  resource->是否采可再生 = true;
  resource->延迟再生时间 = 1;
  stepFrames(1);

  struct Step {
    const char* what;
    glm::vec3 heroAt;
    double wait;  ///< seconds after the move
    bool shown;
  };
  const glm::vec3 NEAR = TREE + glm::vec3(3, 0, 0);
  // The rows are one continuous walk, each starting from the state the last one left, so they
  // cannot be reordered or run alone.
  const Step steps[] = {
      {"far at first", AWAY, 0, false},
      {"near", NEAR, 0, true},
      {"gone again", AWAY, 0, false},
      {"near", NEAR, 0, true},
      {"harvested: hidden at once", TREE, 0, false},
      {"near a spent tree", NEAR, 0, false},
      {"far while it grows back: shown all the same", AWAY, 1.1, true},
      {"walking in and out again hides it", NEAR, 0, true},
      {"out", AWAY, 0, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    walk(s.heroAt);
    // walk has already run one frame, so a wait of 0 adds none. 1.1 s adds 66 frames, enough to
    // pass the regrowth time of 1 s.
    stepFrames(static_cast<int>(s.wait * 60));
    EXPECT_EQ(marker->activeSelf(), s.shown);
  }
}
