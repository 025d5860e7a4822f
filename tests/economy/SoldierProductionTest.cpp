// A barracks turning stored food into soldiers: the timer against the store and the cap,
// the store filled by the hero, the template by spawn name and level, and the faults of
// the data (a short cap list, a missing template) costing one error each.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "economy/建筑.h"
#include "economy/资源进度条.h"
#include "economy/造兵控制.h"
#include "economy/造兵触发器.h"
#include "platform/ui/GObject.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/UIPanel.h"
#include "tests/economy/ProductionFixture.h"
#include "units/友方人工智能.h"

using engine::GameObject;

namespace {
class SoldierProduction : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    control = &barracks();
    stepFrames(1);  // the bars' first frame and the control's set-up at level 0
  }

  /// Builds the barracks to that level with food in store, and runs it for a while.
  void build(int level, int food) {
    building(*control).当前等级 = level;
    stock(*control, food);
  }

  [[nodiscard]] int stored() const { return control->_造兵触发器->食物; }
  [[nodiscard]] bool timerShown() const { return control->造兵进度条->gameObject().activeSelf(); }
  [[nodiscard]] double timerValue() const {
    return dynamic_cast<engine::ui::GProgressBar*>(control->造兵进度条->ui())->value();
  }
  [[nodiscard]] std::vector<GameObject*> soldiers() const {
    std::vector<GameObject*> out;
    for (auto* ai : engine::World::get().findObjectsOfType<友方人工智能>()) {
      out.push_back(&ai->gameObject());
    }
    return out;
  }

  造兵控制* control = nullptr;
};
}  // namespace

TEST_F(SoldierProduction, UnbuiltItShowsNothingAndHandsTheStoreCapToTheTrigger) {
  EXPECT_FALSE(control->_资源进度条->gameObject().activeSelf());
  EXPECT_FALSE(control->_造兵触发器->gameObject().activeSelf());
  EXPECT_FALSE(timerShown());
  EXPECT_EQ(control->_造兵触发器->最大值, 20);
  EXPECT_EQ(control->_资源进度条->进度条->max(), 20);
  EXPECT_EQ(dynamic_cast<engine::ui::GProgressBar*>(control->造兵进度条->ui())->max(), 3);
  stock(*control, 20);
  run(10);
  EXPECT_EQ(control->当前存在士兵数, 0);
  EXPECT_EQ(stored(), 20);
}

TEST_F(SoldierProduction, ABarracksLaidOutAsBuiltTakesItsStoreCapAndProduces) {
  造兵控制& built = barracks();
  building(built).当前等级 = 1;  // before its first frame, as a scene would lay it out
  士兵& h = hero(0, 8);
  stepFrames(1);
  EXPECT_EQ(built._造兵触发器->最大值, 20);
  walkInto(*built._造兵触发器);
  run(4);
  EXPECT_EQ(h.食物, 0);
  EXPECT_EQ(built.当前存在士兵数, 1);
  EXPECT_EQ(built._造兵触发器->食物, 3);
}

TEST_F(SoldierProduction, DemolishedItHidesItsBarsAndKeepsItsFoodTimerAndSoldiers) {
  build(1, 12);
  run(4);
  ASSERT_EQ(control->当前存在士兵数, 1);
  building(*control).拆除();
  run(5);
  EXPECT_FALSE(control->_资源进度条->gameObject().activeSelf());
  EXPECT_FALSE(control->_造兵触发器->gameObject().activeSelf());
  EXPECT_FALSE(timerShown());
  EXPECT_EQ(control->当前存在士兵数, 1);
  EXPECT_EQ(stored(), 7);
  EXPECT_DOUBLE_EQ(control->计时(), 1);
  EXPECT_EQ(control->_资源进度条->资源数量->text(), "7");
}

TEST_F(SoldierProduction, TwelveFoodMakeTwoSoldiersThreeSecondsApartThenTheTimerWaits) {
  control->最大造兵数_等级限制列表 = {0, 5, 5};
  build(1, 12);
  struct Checkpoint {
    double at;  // seconds since the barracks was built
    int soldiers, food;
    bool timerShown;
    double timer;
  };
  const Checkpoint checkpoints[] = {
      {2.75, 0, 12, true, 2.75}, {3, 1, 7, true, 0},     {5.5, 1, 7, true, 2.5},
      {6, 2, 2, true, 0},        {6.25, 2, 2, false, 0}, {20, 2, 2, false, 0},
  };
  double now = 0;
  for (const Checkpoint& c : checkpoints) {
    SCOPED_TRACE(std::to_string(c.at) + " s");
    run(c.at - now);
    now = c.at;
    EXPECT_EQ(control->当前存在士兵数, c.soldiers);
    EXPECT_EQ(soldiers().size(), static_cast<std::size_t>(c.soldiers));
    EXPECT_EQ(stored(), c.food);
    EXPECT_EQ(control->_资源进度条->进度条->value(), c.food);
    EXPECT_EQ(control->_资源进度条->资源数量->text(), std::to_string(c.food));
    EXPECT_EQ(timerShown(), c.timerShown);
    EXPECT_DOUBLE_EQ(control->计时(), c.timer);
    if (c.timerShown) {
      EXPECT_DOUBLE_EQ(timerValue(), c.timer);
    }
  }
  EXPECT_TRUE(control->_资源进度条->gameObject().activeSelf());
  EXPECT_TRUE(control->_造兵触发器->gameObject().activeSelf());

  // The store back at one soldier's worth: a full production time from 0, not less.
  stock(*control, 5);
  run(2.75);
  EXPECT_EQ(control->当前存在士兵数, 2);
  run(0.25);
  EXPECT_EQ(control->当前存在士兵数, 3);
  EXPECT_EQ(stored(), 0);
}

TEST_F(SoldierProduction, ANewSoldierIsMadeAtTheSpawnPointAndSentToItsMusterPoint) {
  build(1, 5);
  run(3);
  ASSERT_EQ(soldiers().size(), 1u);
  GameObject* s = soldiers().front();
  EXPECT_EQ(s->name, "步兵一级");
  // Placed at the spawn point (4 units from where the template puts it), then one frame of
  // walking at the template's speed of 5.
  EXPECT_LE(glm::distance(s->position(), control->生成士兵位置->position()), 5 * STEP + 0.01);
  EXPECT_EQ(unit(s).造兵控制(), control);
  EXPECT_EQ(unit(s).目标位置, glm::vec3(0, 0, 12));
  EXPECT_TRUE(logged("生成士兵名称 步兵"));
  EXPECT_TRUE(logged("刷新装备 建筑等级1"));
}

TEST_F(SoldierProduction, AtItsCapTheTimerHoldsItsValueUntilASoldierDies) {
  // Level 1 allows two soldiers and level 2 only one, so raising the barracks mid-timer
  // puts it at its cap with the timer part-way.
  build(1, 20);
  run(3);
  ASSERT_EQ(control->当前存在士兵数, 1);
  run(1.5);
  building(*control).当前等级 = 2;
  run(5);
  EXPECT_EQ(control->当前存在士兵数, 1);
  EXPECT_EQ(stored(), 15) << "a full store makes nothing at the cap";
  EXPECT_FALSE(timerShown());
  EXPECT_DOUBLE_EQ(control->计时(), 1.5);

  unit(soldiers().front()).死亡();
  EXPECT_EQ(control->当前存在士兵数, 0);
  run(1.25);
  EXPECT_TRUE(timerShown());
  EXPECT_EQ(control->当前存在士兵数, 0);
  run(0.25);
  EXPECT_EQ(control->当前存在士兵数, 1) << "the timer went on from 1.5 s";
  ASSERT_EQ(soldiers().size(), 2u);
  EXPECT_EQ(soldiers().back()->name, "步兵二级") << "level 2 copies Prefab/步兵2";
  EXPECT_TRUE(logged("刷新装备 建筑等级2"));
}

TEST_F(SoldierProduction, TheStoreFillsToItsCapAndTheHeroKeepsTheRest) {
  control->最大造兵数_等级限制列表 = {0, 0, 0};  // nothing made, so the store only fills
  build(1, 0);
  士兵& h = hero(0, 30);
  run(0.25);
  walkInto(*control->_造兵触发器);
  run(4);
  EXPECT_EQ(stored(), 20);
  EXPECT_EQ(h.食物, 10);
  EXPECT_EQ(control->_资源进度条->进度条->value(), 20);
  EXPECT_EQ(control->_资源进度条->资源数量->text(), "20");
  walkAway();
  run(1);
  EXPECT_EQ(h.食物, 10);
}

TEST_F(SoldierProduction, SteppingInDuringTheTutorialReportsThePayFoodStep) {
  struct Case {
    bool tutorialDone;
    int food;
    bool reported;
  };
  const Case cases[] = {{false, 0, true}, {false, 3, true}, {true, 3, false}};
  build(1, 0);
  士兵& h = hero(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tutorialDone) + " done, " + std::to_string(c.food) + " food");
    GameGlobal::新手引导步骤列表 = {};
    GameGlobal::当前角色.已完成新手引导 = c.tutorialDone;
    h.食物 = c.food;
    walkInto(*control->_造兵触发器);
    EXPECT_EQ(GameGlobal::新手引导步骤列表[4], c.reported);
    walkAway();
  }
}

TEST_F(SoldierProduction, AShortCapListHoldsItsLastEntryAndIsReportedOnce) {
  struct Case {
    std::vector<int> caps;
    int level;
    int cap;
  };
  const Case cases[] = {{{0, 2}, 2, 2}, {{}, 1, 0}, {{0, 1, 3}, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.caps.size()));
    engine::Log::clear();
    造兵控制& other = barracks();
    other.最大造兵数_等级限制列表 = c.caps;
    stepFrames(1);
    building(other).当前等级 = c.level;
    stock(other, 20);
    run(7);
    EXPECT_EQ(other.最大造兵数(), c.cap);
    EXPECT_EQ(other.当前存在士兵数, std::min(c.cap, 2));
    bool fault = static_cast<int>(c.caps.size()) <= c.level;
    EXPECT_EQ(timesLogged("最大造兵数_等级限制列表"), fault ? 1 : 0);
    world().destroy(&building(other).gameObject());
    stepFrames(1);
  }
}

TEST_F(SoldierProduction, AMissingTemplateMakesNoSoldierKeepsTheFoodAndIsReportedOnce) {
  building(*control).生成士兵名称 = "无此兵";
  build(1, 20);
  run(10);
  EXPECT_EQ(control->当前存在士兵数, 0);
  EXPECT_TRUE(soldiers().empty());
  EXPECT_EQ(stored(), 20);
  EXPECT_EQ(timesLogged("Prefab/无此兵1"), 1);
  EXPECT_EQ(errorCount(), 1);
}
