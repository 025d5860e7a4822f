// The guide after the tutorial, in Game_1 as shipped: for each state of the game the arrow
// points at the right object and the hint box names the objective, and both step aside
// while a pop-up covers the game. The tutorial keeps its own steps, with one addition: a
// hero sent to pay the barracks with no tokens on him is sent to a tree or rock first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/GameGlobal.h"
#include "economy/建筑.h"
#include "economy/支付触发器.h"
#include "economy/野外采集资源.h"
#include "input/新手引导箭头.h"
#include "platform/assets/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/Translations.h"
#include "platform/ui/UIPanel.h"
#include "siege/小关卡触发.h"
#include "tests/support/TestWorld.h"
#include "ui/UI_Game.h"
#include "ui/横幅提示.h"
#include "units/GameGlobalUnits.h"
#include "units/Hero.h"
#include "units/士兵.h"
#include "units/敌方兵营.h"

using engine::GameObject;

namespace {

class GuideTest : public TestWorld {
 protected:
  /// Game_1 after its first frames, the story dialog closed.
  void start(bool tutorialDone) {
    GameGlobal::resetForNewRun();
    ASSERT_TRUE(world().loadSceneNow("Game_1"));
    GameGlobal::当前角色.已完成新手引导 = tutorialDone;
    stepFrames(2);
    if (GameObject* story = world().find("剧情对话")) world().destroy(story);
    stepFrames(2);
  }
  士兵& body() { return *士兵::of(world().find("主角")); }
  建筑& building(const char* name) { return *world().find(name)->getComponent<建筑>(); }
  /// The arrow's target, null while the arrow is hidden.
  GameObject* arrowTarget() {
    GameObject* arrow = Hero::Ptr->新手引导箭头.get();
    if (!arrow || !arrow->activeInHierarchy()) return nullptr;
    return arrow->getComponent<新手引导箭头>()->target.get();
  }
  /// The hint as written (its key), empty while the box is hidden.
  std::string hint() {
    engine::ui::GObject* box = UI_Game::Ptr->mainView()->findChild("新手引导");
    if (!box || !box->visible()) return "";
    return box->asCom()->findChild("新手引导文本")->text();
  }
  /// A built infantry barracks with an empty store.
  void buildBarracks() {
    建筑& b = building("步兵兵营");
    b.生成士兵名称 = "张飞";
    b.当前等级 = 1;
    stepFrames(2);
  }
  void beatTheCamp() {
    world().destroy(world().find("小关卡1/敌营1"));
    GameGlobal::敌人列表.clear();
    stepFrames(2);
  }
};

// The component of a given type on the target, to say what kind of object it is.
template <class T>
bool is(GameObject* o) {
  return o && o->getComponent<T>() != nullptr;
}

bool harvestableGold(GameObject* o) {
  auto* r = o ? o->getComponent<野外采集资源>() : nullptr;
  auto* box = o ? o->getComponent<engine::BoxCollider>() : nullptr;
  return r && box && box->enabled() && o->activeInHierarchy() &&
         r->掉落资源.path.find("食物") == std::string::npos;
}

}  // namespace

TEST_F(GuideTest, AfterTheTutorialTheArrowAndHintNameTheNextObjective) {
  struct Row {
    const char* state;
    std::function<void()> setUp;
    const char* hint;                           ///< the key shown; "" hidden
    std::function<bool(GameObject*)> isTarget;  ///< what the arrow must point at
  };
  auto path = [](const char* p) { return [p](GameObject* o) { return o && o->path() == p; }; };
  const Row rows[] = {
      {"nothing payable", [] {}, "砍树采石获得令牌", harvestableGold},
      {"a spot affordable", [this] { body().金币 = 20; }, "前去建设", path("主城/等级0/触发器")},
      {"too few tokens for the spot", [this] { body().金币 = 10; }, "砍树采石获得令牌",
       harvestableGold},
      {"barracks empty, food carried",
       [this] {
         buildBarracks();
         body().食物 = 10;
       },
       "把粮食送进兵营", path("步兵兵营/造兵控制/造兵触发器")},
      {"barracks empty, no food", [this] { buildBarracks(); }, "收割农田获得粮食",
       [](GameObject* o) {
         auto* r = o ? o->getComponent<野外采集资源>() : nullptr;
         return r && r->掉落资源.path.find("食物") != std::string::npos;
       }},
      {"army ready",
       [this] {
         for (int i = 0; i < 5; ++i) {
           GameObject* s = engine::SceneLoader::instantiate("Prefab/张飞1");
           s->setPosition(glm::vec3(-6.0f + 2.0f * static_cast<float>(i), 0, 9));
         }
         stepFrames(2);
       },
       "兵力已足，去开战", path("开战点")},
      {"battle on",
       [this] {
         GameGlobal::战斗中 = true;
         stepFrames(1);
       },
       "消灭敌军", [](GameObject* o) { return o && o->parent() && o->parent()->name == "敌营1"; }},
      {"camp beaten", [this] { beatTheCamp(); }, "占领敌方兵营", path("小关卡1/敌方兵营1")},
      {"gate open",
       [this] {
         beatTheCamp();
         world().find("小关卡1/敌方兵营1")->getComponent<敌方兵营>()->已占领 = true;
         stepFrames(2);
       },
       "穿过城门", path("小关卡触发")},
      {"pop-up open",
       [this] {
         body().金币 = 20;
         UI_Game::Ptr->mainView()->getController("弹窗")->setSelectedIndex(4);
         stepFrames(1);
       },
       "", [](GameObject* o) { return o == nullptr; }},
      {"general selection open",
       [this] {
         UI_Game::Ptr->显示选武将界面();
         stepFrames(1);
       },
       "", [](GameObject* o) { return o == nullptr; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    start(true);
    row.setUp();
    stepFrames(1);
    EXPECT_EQ(hint(), row.hint);
    GameObject* target = arrowTarget();
    EXPECT_TRUE(row.isTarget(target)) << (target ? target->path() : "no arrow");
    EXPECT_TRUE(!target || target->activeInHierarchy()) << "never at a hidden object";
  }
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(GuideTest, TheStoryDialogCoversTheGuideUntilItCloses) {
  ASSERT_TRUE(world().loadSceneNow("Game_1"));
  stepFrames(3);
  ASSERT_NE(world().find("剧情对话"), nullptr);
  EXPECT_EQ(hint(), "");
  EXPECT_EQ(arrowTarget(), nullptr);
  world().destroy(world().find("剧情对话"));
  stepFrames(2);
  EXPECT_EQ(hint(), "前往收集令牌");
  EXPECT_EQ(arrowTarget(), world().find("新手金币"));
}

TEST_F(GuideTest, TheBarracksStepFirstSendsAHeroWithoutTokensToGatherThem) {
  start(false);
  GameGlobal::新手引导下一步(0);
  // The main city is built: the barracks' spot opens and asks for 30 tokens.
  body().金币 = 20;
  body().gameObject().setPosition(world().find("主城/等级0/触发器")->position());
  stepFrames(150);
  ASSERT_TRUE(GameGlobal::新手引导步骤列表[1]);
  ASSERT_EQ(body().金币, 0);
  body().gameObject().setPosition(glm::vec3(0, 0, 0));
  stepFrames(40);
  EXPECT_EQ(hint(), "砍树采石获得令牌");
  EXPECT_TRUE(harvestableGold(arrowTarget())) << (arrowTarget() ? arrowTarget()->path() : "none");
  // With tokens to pay, the step's own hint and target come back.
  body().金币 = 5;
  stepFrames(1);
  EXPECT_EQ(hint(), "选择武将建设兵营");
  EXPECT_EQ(arrowTarget(), world().find("步兵兵营/等级0/进度条"));
  EXPECT_FALSE(GameGlobal::新手引导步骤列表[2]) << "the steps are the tutorial's own";
}

TEST_F(GuideTest, OutcomesShowTheirBanner) {
  start(true);
  struct Case {
    const char* what;
    std::function<void()> happen;
    std::string banner;
  };
  const Case cases[] = {
      {"a won battle",
       [] {
         GameGlobal::战斗中 = true;
         GameGlobal::敌人列表.clear();
         GameGlobalUnits::检测战斗();
       },
       engine::Translations::translate("战斗胜利")},
      {"a capture",
       [this] {
         auto* b = world().find("小关卡1/敌方兵营1")->getComponent<敌方兵营>();
         GameGlobal::敌人列表.clear();
         b->gameObject().setPosition(body().position());
         b->占领时间 = 0.05f;
         stepFrames(10);
       },
       engine::Translations::format("占领敌方兵营，可招募{0}",
                                    {engine::Translations::translate("关羽")})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.happen();
    EXPECT_EQ(横幅提示::当前文本(), c.banner);
  }
  // A touch on the banner's middle goes to whatever lies below it.
  stepFrames(10);
  engine::ui::GComponent* view = 横幅提示::Ptr->getComponent<engine::ui::UIPanel>()->ui();
  ASSERT_TRUE(view->findChildByPath("横幅条")->visible());
  for (engine::ui::GObject* hit = engine::ui::GRoot::inst().hitTest({375, 545}); hit;
       hit = hit->parent()) {
    EXPECT_NE(hit, view) << "the banner took a touch";
  }
  stepFrames(static_cast<int>(横幅提示::显示秒数 * 60) + 5);
  EXPECT_EQ(横幅提示::当前文本(), "") << "a banner goes by itself";
}

TEST_F(GuideTest, TheWayToTheTutorialFoodCrossesNoPaymentSpot) {
  // From the barracks' spot (where the step before it ends) and from the hero's start, the
  // straight walk to the tutorial food and the ground its food scatters over (one to three
  // units off on each axis) keep clear of every spot that takes the hero's goods. The
  // barracks' own spots and food store are left out of its walk: it starts there, and the
  // store, the next step's goal, takes no tokens.
  start(false);
  const glm::vec3 food = world().find("新手食物")->position();
  const glm::vec3 froms[] = {world().find("步兵兵营")->find("等级0/触发器")->position(),
                             world().find("主角")->position()};
  constexpr float HERO_RADIUS = 0.5f;
  int spots = 0;
  world().forEachObjectOfType<支付触发器>(
      [&](支付触发器* spot) {
        auto* box = spot->getComponent<engine::BoxCollider>();
        if (!box) return;
        ++spots;
        const glm::vec3 c = spot->gameObject().position() + box->center;
        const glm::vec2 lo(c.x - box->size.x / 2, c.z - box->size.z / 2);
        const glm::vec2 hi(c.x + box->size.x / 2, c.z + box->size.z / 2);
        SCOPED_TRACE(spot->gameObject().path());
        const bool ofTheBarracks = spot->gameObject().path().rfind("步兵兵营/", 0) == 0;
        for (const glm::vec3& from : froms) {
          if (ofTheBarracks && from == froms[0]) continue;
          for (float t = 0; t <= 1.0f; t += 0.01f) {
            glm::vec3 p = from + (food - from) * t;
            bool inside = p.x > lo.x - HERO_RADIUS && p.x < hi.x + HERO_RADIUS &&
                          p.z > lo.y - HERO_RADIUS && p.z < hi.y + HERO_RADIUS;
            EXPECT_FALSE(inside) << "the walk crosses it at " << p.x << ", " << p.z;
            if (inside) break;
          }
        }
        for (float sx : {-1.0f, 1.0f}) {
          for (float sz : {-1.0f, 1.0f}) {
            glm::vec2 a(food.x + sx * 1, food.z + sz * 1), b(food.x + sx * 3, food.z + sz * 3);
            bool overlap = std::max(a.x, b.x) > lo.x && std::min(a.x, b.x) < hi.x &&
                           std::max(a.y, b.y) > lo.y && std::min(a.y, b.y) < hi.y;
            EXPECT_FALSE(overlap) << "food lands on it";
          }
        }
      },
      true);
  EXPECT_GT(spots, 10) << "the base's spots were looked at";
}
