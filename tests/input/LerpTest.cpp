// Smooth follow by a share of the remaining way per frame, clamped to 0..1, with the
// camera rig flying over a falling airdrop and riders followed higher; and the tutorial
// arrow pair pointing at its target.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameGlobal.h"
#include "input/Lerp.h"
#include "input/新手引导箭头.h"
#include "tests/support/TestWorld.h"
#include "units/士兵.h"

using engine::GameObject;

namespace {
class Follow : public TestWorld {
 protected:
  Lerp& follower(const std::string& name, GameObject* target, float rate) {
    GameObject* o = world().createObject(name);
    auto* l = o->addComponent<Lerp>();
    l->target = target;
    l->更新频率 = rate;
    return *l;
  }
  GameObject* rider(glm::vec3 at) {
    GameObject* o = world().createObject("骑手");
    o->setLocalPosition(at);
    o->addComponent<士兵>();
    return o;
  }
};
}  // namespace

TEST_F(Follow, EachFrameCoversTheClampedShareOfTheWay) {
  struct Case {
    float rate;
    float afterOneFrame;  // x, starting from 0 toward 10
  };
  for (Case c : {Case{1, 10}, Case{0, 0}, Case{0.2f, 2}, Case{1.5f, 10}, Case{-0.5f, 0}}) {
    SCOPED_TRACE(c.rate);
    GameObject* goal = world().createObject("目标");
    goal->setLocalPosition({10, -2, 0});  // other names aim 2 above the target
    Lerp& l = follower("跟随", goal, c.rate);
    stepFrames(1);
    EXPECT_NEAR(l.gameObject().position().x, c.afterOneFrame, 1e-5f);
    world().destroy(goal);
    world().destroy(&l.gameObject());
    stepFrames(1);
  }
}

TEST_F(Follow, TheCameraRigFliesOverAnAirdropAndFollowsARiderHigher) {
  GameObject* hero = rider({4, 0, 4});
  Lerp& rig = follower("相机移动", hero, 1);
  Lerp& bar = follower("角色血条", hero, 1);
  stepFrames(1);
  EXPECT_EQ(rig.gameObject().position(), glm::vec3(4, 0, 4));
  EXPECT_EQ(bar.gameObject().position(), glm::vec3(4, 0, 4));

  GameGlobal::开始空投 = true;
  GameGlobal::空投位置 = {-20, 0, 30};
  stepFrames(1);
  EXPECT_EQ(rig.gameObject().position(), glm::vec3(-20, 0, 30));
  EXPECT_EQ(bar.gameObject().position(), glm::vec3(4, 0, 4)) << "only the rig watches drops";

  GameGlobal::开始空投 = false;
  hero->getComponent<士兵>()->ridingState = true;
  stepFrames(1);
  EXPECT_EQ(rig.gameObject().position(), glm::vec3(4, 3, 4));
  EXPECT_EQ(bar.gameObject().position(), glm::vec3(4, 3, 4));
}

TEST_F(Follow, TheCameraRigFliesOverAnAirdropEvenWithNoOneToFollow) {
  Lerp& rig = follower("相机移动", nullptr, 1);
  GameGlobal::开始空投 = true;
  GameGlobal::空投位置 = {-20, 0, 30};
  stepFrames(1);
  EXPECT_EQ(rig.gameObject().position(), glm::vec3(-20, 0, 30));
}

TEST_F(Follow, TheTutorialArrowShowsItsPointerOnlyWhileTheHeroIsFarFromTheTarget) {
  GameObject* hero = world().createObject("主角");
  GameObject* rootObject = world().createObject("新手引导箭头");
  rootObject->addComponent<Lerp>()->target = hero;
  auto* root = rootObject->addComponent<新手引导箭头>();
  GameObject* childObject = world().createObject("箭头", rootObject);
  childObject->setLocalPosition({0, 2, 0});
  auto* child = childObject->addComponent<新手引导箭头>();
  child->isRoot = false;
  root->child = child;
  stepFrames(1);

  GameObject* goal = world().createObject("目标");
  goal->setLocalPosition({10, 0, 0});
  root->target = goal;
  stepFrames(1);
  EXPECT_EQ(child->target.get(), goal);
  EXPECT_TRUE(childObject->activeSelf());
  EXPECT_NEAR(rootObject->forward().x, 1, 1e-4f);
  EXPECT_NEAR(rootObject->forward().y, 0, 1e-4f) << "the root turns about the vertical only";

  hero->setLocalPosition({5.5f, 0, 0});
  stepFrames(1);
  EXPECT_TRUE(childObject->activeSelf()) << "the hero is still 4.5 away";
  hero->setLocalPosition({6, 0, 0});
  stepFrames(1);
  EXPECT_FALSE(childObject->activeSelf()) << "4 away counts as arrived";

  glm::vec3 facing = rootObject->forward();
  root->target.reset();
  goal->setLocalPosition({0, 0, -10});
  stepFrames(1);
  EXPECT_EQ(rootObject->forward(), facing) << "without a target the arrow keeps its direction";
}

// The rig and the bars keep the same pace at any frame rate: the share covered per 1/60 s,
// so 60 Hz keeps its old steps, and 30 or 120 Hz trail a running hero by as much.
struct FrameRate {
  double hz;
};

class FollowAtFrameRate : public Follow, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(FollowAtFrameRate, TrailsAndClosesInAsAtSixtyHertz) {
  const double dt = 1.0 / GetParam().hz;
  // Toward a point that stands still: after half a second, as after 30 frames at 60 Hz.
  GameObject* post = world().createObject("目标");
  post->setLocalPosition({10, -2, 0});
  Lerp& closing = follower("跟随", post, 0.2f);
  // Behind a hero running at 15 units a second: the rig trails him by one unit at 60 Hz.
  GameObject* hero = world().createObject("主角");
  hero->addComponent<士兵>();
  Lerp& rig = follower("相机移动", hero, 0.2f);
  for (double t = 0; t < 0.5 - 1e-9; t += dt) world().step(dt);
  EXPECT_NEAR(10 - closing.gameObject().position().x, 10 * std::pow(0.8, 30), 1e-3);

  for (double t = 0; t < 3; t += dt) {
    {
      glm::vec3 v = hero->localPosition();
      v.x += static_cast<float>(15 * dt);
      hero->setLocalPosition(v);
    }
    world().step(dt);
  }
  EXPECT_NEAR(hero->position().x - rig.gameObject().position().x, 1.0, 0.12);
}

INSTANTIATE_TEST_SUITE_P(Rates, FollowAtFrameRate,
                         ::testing::Values(FrameRate{30}, FrameRate{60}, FrameRate{120}),
                         [](const ::testing::TestParamInfo<FrameRate>& p) {
                           return std::to_string(static_cast<int>(p.param.hz)) + "Hz";
                         });
