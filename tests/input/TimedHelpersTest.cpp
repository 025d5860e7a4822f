// Timed removal and texture scroll: effects take themselves away, a texture offset grows
// with time in its direction.
#include <gtest/gtest.h>

#include "input/TimeObj.h"
#include "input/TimeObj1.h"
#include "input/UVScroll.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using TimedHelpers = TestWorld;

// Runs timed components for a counted number of 1/60 s frames and checks their effect on either
// side of the due moment.
TEST_F(TimedHelpers, TimedRemovalTakesTheObjectAwayAfterItsDelay) {
  GameObject* flash = world().createObject("特效");
  flash->addComponent<TimeObj1>()->销毁时间 = 0.5f;
  GameObject* shot = world().createObject("炮弹影子");
  shot->addComponent<TimeObj>()->Begin(0.1f);
  // Refs can be asked whether their object still exists; the raw pointers would dangle once it is
  // removed.
  engine::Ref<GameObject> a(flash), b(shot);
  // Five frames are 0.083 s, short of 0.1; seven are 0.117 s, past it; all 31 make 0.517 s, past
  // 0.5.
  stepFrames(5);
  EXPECT_TRUE(b.exists());
  stepFrames(2);
  EXPECT_FALSE(b.exists());
  EXPECT_TRUE(a.exists());
  stepFrames(24);
  EXPECT_FALSE(a.exists());
}

TEST_F(TimedHelpers, TextureScrollMovesTheRenderersOffsetByDirection) {
  GameObject* water = world().createObject("小河");
  auto* renderer = water->addComponent<engine::MeshRenderer>();
  auto* scroll = water->addComponent<UVScroll>();
  scroll->SpeedX = 0.6f;
  scroll->SpeedY = 0.3f;
  scroll->Direction = -1;
  stepFrames(60);
  // One second gives -0.6; the window from -0.601 to -0.579 also admits a scroll that starts one
  // frame (0.01) late.
  EXPECT_NEAR(renderer->material.textureOffset.x, -0.6f + 0.01f, 0.011f);
  EXPECT_NEAR(renderer->material.textureOffset.y, -0.3f + 0.005f, 0.006f);
}
