// The base's labels in Game_1's first minute, seen through the camera that draws the scene
// on a phone held upright: while the hero walks about, no two plates or lock labels overlap
// on the screen and none lies over a HUD control or counter.
#include <gtest/gtest.h>

#include <string>

#include "economy/标牌布局.h"
#include "platform/input/Joystick.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPanel.h"
#include "tests/support/TestWorld.h"

namespace {
class LabelLayout : public TestWorld {};

std::string where(const engine::ui::UIPanel& p) {
  return p.gameObject().path();
}
}  // namespace

TEST_F(LabelLayout, Game1sFirstMinuteShowsNoLabelOverAnotherOrOverTheHud) {
  engine::ui::GRoot::inst().setScreenSize({750, 1624});
  ASSERT_TRUE(world().loadSceneNow("Game_1"));
  stepFrames(2);
  engine::Joystick* stick = engine::Joystick::Ptr.get();
  ASSERT_NE(stick, nullptr);
  // A wander over the base: each leg a few seconds, one way then another.
  const glm::vec2 legs[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}, {1, -1}};
  int shown = 0;
  for (int second = 0; second < 60; ++second) {
    stick->hold(legs[(second / 4) % 6] * 0.8f);
    for (int quarter = 0; quarter < 4; ++quarter) {
      stepFrames(15);
      const std::vector<标牌布局::框> hud = 标牌布局::界面框();
      std::vector<std::pair<engine::ui::UIPanel*, 标牌布局::框>> boxes;
      for (engine::ui::UIPanel* p : 标牌布局::标牌()) {
        标牌布局::框 b;
        if (!标牌布局::屏幕框(*p, b)) continue;
        if (b.max.x < 0 || b.min.x > 750 || b.max.y < 0 || b.min.y > 1624) continue;
        boxes.emplace_back(p, b);
      }
      shown += static_cast<int>(boxes.size());
      for (size_t i = 0; i < boxes.size(); ++i) {
        for (const 标牌布局::框& h : hud) {
          ASSERT_FALSE(boxes[i].second.相交(h))
              << where(*boxes[i].first) << " over the HUD at " << second << " s";
        }
        for (size_t j = i + 1; j < boxes.size(); ++j) {
          ASSERT_FALSE(boxes[i].second.相交(boxes[j].second))
              << where(*boxes[i].first) << " overlaps " << where(*boxes[j].first) << " at "
              << second << " s";
        }
      }
    }
  }
  EXPECT_GT(shown, 0) << "no label was ever shown";
  EXPECT_EQ(errorCount(), 0);
}
