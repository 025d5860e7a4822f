// The game-wide operations: the tutorial's bookkeeping, the battle check, the scene reset.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {
/// A stand-in unit: just health, and ears for the messages the global operations send.
class TestUnit : public engine::Component {
  ENGINE_COMPONENT(TestUnit)
 public:
  float health = 10;
  int withdrawn = 0;
  int tutorialPings = 0;
  void 撤回初始位置() { ++withdrawn; }
  void 新手引导() { ++tutorialPings; }
};
}  // namespace

ENGINE_REGISTER(TestUnit, engine::Component) {
  t.field("health", &TestUnit::health);
  t.receiver("撤回初始位置", &TestUnit::撤回初始位置);
  t.receiver("新手引导", &TestUnit::新手引导);
}

namespace {
class GameGlobalTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    savedHook_ = GameGlobal::hooks().单位生命值;
    GameGlobal::hooks().单位生命值 = [](GameObject& o, float& h) {
      auto* u = o.getComponent<TestUnit>();
      if (u) h = u->health;
      return u != nullptr;
    };
  }
  void TearDown() override {
    GameGlobal::hooks().单位生命值 = savedHook_;
    TestWorld::TearDown();
  }
  TestUnit* unit(const std::string& name, GameObject* parent, float health) {
    GameObject* o = world().createObject(name, parent);
    auto* u = o->addComponent<TestUnit>();
    u->health = health;
    return u;
  }
  /// A camp of enemies with the given health, listed in the enemy list.
  GameObject* camp(std::initializer_list<float> healths) {
    GameObject* c = world().createObject("敌营");
    int i = 0;
    for (float h : healths) {
      GameGlobal::敌人列表.emplace_back(&unit("敌" + std::to_string(i++), c, h)->gameObject());
    }
    return c;
  }
  void friends(std::initializer_list<float> healths) {
    for (float h : healths)
      GameGlobal::友方列表.emplace_back(&unit("友", nullptr, h)->gameObject());
  }
  std::function<bool(GameObject&, float&)> savedHook_;
};
}  // namespace

TEST_F(GameGlobalTest, TutorialHintFollowsTheFirstOpenStepAndCompletionSaves) {
  GameObject* player = world().createObject("主角");
  player->tag = "Player";
  auto* ears = player->addComponent<TestUnit>();
  GameObject* gold = world().createObject("新手金币");
  GameObject* food = world().createObject("新手食物");
  auto* init = world().createObject("GameInit")->addComponent<GameInit>();
  init->新手金币 = gold;
  init->新手食物 = food;
  engine::KeyValueStore::deleteKey("PlayerData");  // start-up stored a new record

  GameGlobal::新手引导下一步(3);
  EXPECT_EQ(GameGlobal::新手引导提示(), "前往收集令牌");
  EXPECT_EQ(GameGlobal::新手引导箭头目标(), gold) << "step 0 is still open";
  for (int step : {0, 1, 2}) GameGlobal::新手引导下一步(step);
  EXPECT_EQ(GameGlobal::新手引导提示(), "放置令牌生产士兵");
  EXPECT_FALSE(engine::KeyValueStore::hasKey("PlayerData"));

  GameGlobal::新手引导下一步(4);
  GameGlobal::新手引导下一步(5);
  EXPECT_TRUE(GameGlobal::当前角色.已完成新手引导);
  EXPECT_EQ(GameGlobal::新手引导提示(), "");
  EXPECT_EQ(GameGlobal::新手引导箭头目标(), nullptr);
  ASSERT_TRUE(engine::KeyValueStore::hasKey("PlayerData"));
  EXPECT_EQ(ears->tutorialPings, 6);

  engine::KeyValueStore::deleteKey("PlayerData");
  GameGlobal::新手引导下一步(2);
  EXPECT_TRUE(engine::KeyValueStore::hasKey("PlayerData")) << "a repeated step saves again";
  EXPECT_EQ(ears->tutorialPings, 7);
  GameGlobal::新手引导下一步(6);
  EXPECT_TRUE(logged("no step 6", engine::LogLevel::Error));
}

TEST_F(GameGlobalTest, BattleCheckOutsideABattleChangesNothing) {
  camp({0});
  friends({0});
  GameGlobal::检测战斗();
  stepFrames(1);
  EXPECT_EQ(GameGlobal::敌人列表.size(), 1u);
  EXPECT_EQ(GameGlobal::友方列表.size(), 1u);
  EXPECT_NE(world().find("敌营"), nullptr);
}

TEST_F(GameGlobalTest, EnemiesGoneRemovesTheCampAndEndsTheBattle) {
  engine::Ref<GameObject> c(camp({0, 0}));
  friends({5});
  GameGlobal::战斗中 = true;
  GameGlobal::投石车攻击 = true;
  GameGlobal::投石车目标位置 = GameGlobal::敌人列表[0];
  GameGlobal::检测战斗();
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
  for (auto friendsHealth : {std::vector<float>{}, std::vector<float>{0, 0}}) {
    for (float h : friendsHealth)
      GameGlobal::友方列表.emplace_back(&unit("友", nullptr, h)->gameObject());
    GameGlobal::战斗中 = true;
    GameGlobal::检测战斗();
    EXPECT_FALSE(GameGlobal::战斗中);
    EXPECT_TRUE(GameGlobal::友方列表.empty());
  }
  stepFrames(1);
  EXPECT_NE(world().find("敌营"), nullptr);
  for (GameObject* e : c->children()) EXPECT_EQ(e->getComponent<TestUnit>()->withdrawn, 2);
}

TEST_F(GameGlobalTest, BothSidesGoneRemoveTheCampAndSendNoOneElseHome) {
  engine::Ref<GameObject> c(camp({0}));
  GameGlobal::战斗中 = true;
  GameGlobal::检测战斗();
  stepFrames(1);
  EXPECT_FALSE(c.exists());
  EXPECT_FALSE(GameGlobal::战斗中);
}

TEST_F(GameGlobalTest, SceneResetKeepsTheMainCityAndTheRecord) {
  bool registriesCleared = false;
  GameGlobal::hooks().清空注册表.push_back([&] { registriesCleared = true; });
  GameGlobal::主城等级 = 3;
  GameGlobal::武器库等级 = 2;
  GameGlobal::马厩等级 = 1;
  GameGlobal::骑马 = GameGlobal::已生成马 = GameGlobal::战斗中 = true;
  GameGlobal::地块开启总数 = 4;
  GameGlobal::当前角色.拥有永久坐骑 = true;
  camp({1});
  GameGlobal::重置场景信息();
  GameGlobal::hooks().清空注册表.pop_back();
  EXPECT_TRUE(registriesCleared);
  EXPECT_EQ(GameGlobal::主城等级, 3);
  EXPECT_EQ(GameGlobal::武器库等级, 0);
  EXPECT_EQ(GameGlobal::马厩等级, 0);
  EXPECT_FALSE(GameGlobal::骑马 || GameGlobal::已生成马 || GameGlobal::战斗中);
  EXPECT_EQ(GameGlobal::地块开启总数, 1);
  EXPECT_TRUE(GameGlobal::敌人列表.empty());
  EXPECT_TRUE(GameGlobal::当前角色.拥有永久坐骑);
}

TEST_F(GameGlobalTest, EmptySceneHasNoMonstersAndNoBarracksToCapture) {
  EXPECT_EQ(GameGlobal::怪物总数(), 0);
  EXPECT_TRUE(GameGlobal::敌方兵营全部占领());
}

TEST_F(GameGlobalTest, SoundPlaysOnTheEffectSourceOnlyWhenBothExist) {
  GameGlobal::播放音效({"Sound/拾取"});
  auto* source = world().createObject("音效")->addComponent<engine::AudioSource>();
  GameGlobal::_AudioSource = source;
  GameGlobal::播放音效({});
  GameGlobal::播放音效({"Sound/拾取"});
  EXPECT_EQ(source->oneShotCount(), 1);
  GameGlobal::AudioMute();
  EXPECT_TRUE(source->mute);
  EXPECT_EQ(source->volume, 0);
  GameGlobal::AudioPlay();
  EXPECT_FALSE(source->mute);
  EXPECT_EQ(source->volume, 1);
}
