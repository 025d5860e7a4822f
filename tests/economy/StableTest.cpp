// The stable selling the mount: what it shows in each state, and the gold it takes.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "economy/建筑.h"
#include "economy/资源进度条.h"
#include "economy/马厩控制.h"
#include "economy/马厩触发器.h"
#include "platform/ui/GObject.h"
#include "platform/ui/GProgressBar.h"
#include "tests/economy/ProductionFixture.h"

namespace {
class Stable : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    control = &stable();
    stepFrames(1);
  }
  // Also checks that the trigger is active exactly when the bar is, so the one returned flag
  // speaks for both.
  [[nodiscard]] bool shown() const {
    bool bar = control->_资源进度条->gameObject().activeSelf();
    EXPECT_EQ(control->_马厩触发器->gameObject().activeSelf(), bar);
    return bar;
  }
  马厩控制* control = nullptr;
};
}  // namespace

TEST_F(Stable, ShowsTheSaleOnlyWhileBuiltAndNoMountIsReady) {
  struct Step {
    const char* what;
    int level;
    bool mountReady;
    bool shown;
  };
  // One stable goes through these states in order, so each shown row follows a hidden one and
  // tests the moment the sale appears.
  const Step steps[] = {
      {"unbuilt", 0, false, false},    {"built", 1, false, true},
      {"mount ready", 1, true, false}, {"next stage", 1, false, true},
      {"demolished", 0, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The 4 is a marker: a sale that appears must reset it to 0, and a hidden one must leave it
    // alone.
    control->当前值 = 4;
    building(*control).当前等级 = s.level;
    GameGlobal::已生成马 = s.mountReady;
    stepFrames(1);
    EXPECT_EQ(shown(), s.shown);
    // The sale starts over whenever it appears.
    EXPECT_EQ(control->当前值, s.shown ? 0 : 4);
  }
}

TEST_F(Stable, TenGoldBuyTheMountAndNoMoreIsTaken) {
  building(*control).当前等级 = 1;
  士兵& h = hero(15, 0);
  stepFrames(1);
  walkInto(*control->_马厩触发器);
  ASSERT_TRUE(stepUntil([&] { return control->当前值 >= 5; }, 2, 0.1));
  stepFrames(1, 0.01);  // the bar follows in the trigger's next frame
  // Read back instead of assumed to be 5, since one step of 0.1 s may take more than one coin past
  // the mark.
  int paid = control->当前值;
  EXPECT_EQ(h.金币, 15 - paid);
  EXPECT_EQ(control->_资源进度条->进度条->max(), 10);
  EXPECT_EQ(control->_资源进度条->进度条->value(), paid);
  EXPECT_EQ(control->_资源进度条->资源数量->text(), std::to_string(paid));
  EXPECT_FALSE(GameGlobal::已生成马);

  ASSERT_TRUE(stepUntil([&] { return GameGlobal::已生成马; }, 2, 0.1));
  EXPECT_EQ(control->当前值, 10);
  EXPECT_EQ(h.金币, 5);
  stepFrames(1);
  EXPECT_FALSE(shown());
  // Another 3 s with the hero still on the spot: of his 15 gold only the price of 10 may go.
  stepFrames(30, 0.1);
  EXPECT_EQ(h.金币, 5);
}
