// Tweens: exact ends, easing, Catmull-Rom paths at even speed, callback order, frozen time,
// destroyed objects and kills, and tweens started from inside callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Time.h"
#include "platform/tween/Tween.h"
#include "tests/support/TestWorld.h"

using engine::Ease;
using engine::GameObject;
using engine::Tween;

namespace {
// Starts tweens on objects of a test world, moves time on by whole frames with stepFrames, then
// reads back the transforms, the callback records and the count of running tweens. The base SetUp
// runs before o_ is created, and o_ is the object moved in every test but the first. A test keeps
// a tween's handle where it kills the tween or asks whether it is active; elsewhere the handle is
// dropped and the tween runs on. Callbacks capture the test's locals by reference, so the frames
// are stepped while those locals still live.
class Tweens : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    o_ = world().createObject("Box");
  }
  GameObject* o_ = nullptr;
};
}  // namespace

TEST_F(Tweens, EveryKindEndsExactlyOnItsGoal) {
  const glm::vec3 goal(3.25f, -1.5f, 7.0f);
  // In degrees; the checks convert with glm::radians. Quaternions are compared component by
  // component, so ending on the negated quaternion would fail although it is the same rotation.
  const glm::vec3 euler(10, 80, -30);
  struct Case {
    const char* name;
    std::function<Tween(GameObject&)> start;
    std::function<void(GameObject&)> check;
  };
  const std::vector<Case> cases = {
      {"moveTo", [&](GameObject& o) { return Tween::moveTo(o, goal, 0.37f); },
       [&](GameObject& o) { EXPECT_EQ(o.position(), goal); }},
      {"localMoveTo", [&](GameObject& o) { return Tween::localMoveTo(o, goal, 0.37f); },
       [&](GameObject& o) { EXPECT_EQ(o.localPosition(), goal); }},
      {"scaleTo", [&](GameObject& o) { return Tween::scaleTo(o, goal, 0.37f); },
       [&](GameObject& o) { EXPECT_EQ(o.localScale(), goal); }},
      {"path",
       [&](GameObject& o) {
         // OutBack runs past the end of the path before it settles, so this case also shows that
         // the overshoot is gone at the finish.
         return Tween::path(o, {o.position(), {1, 3, 0}, goal}, 0.37f).setEase(Ease::OutBack);
       },
       [&](GameObject& o) { EXPECT_EQ(o.position(), goal); }},
      {"rotateTo", [&](GameObject& o) { return Tween::rotateTo(o, euler, 0.37f); },
       [&](GameObject& o) { EXPECT_EQ(o.rotation(), glm::quat(glm::radians(euler))); }},
      {"localRotateTo", [&](GameObject& o) { return Tween::localRotateTo(o, euler, 0.37f); },
       [&](GameObject& o) { EXPECT_EQ(o.localRotation(), glm::quat(glm::radians(euler))); }},
      {"lookAt",
       [&](GameObject& o) { return Tween::lookAt(o, o.position() + glm::vec3(4, 0, 4), 0.37f); },
       [&](GameObject& o) {
         // The offset (4, 0, 4) normalised is (0.7071, 0, 0.7071). The direction passes through a
         // rotation, hence a tolerance here and not equality.
         glm::vec3 f = o.forward();
         EXPECT_NEAR(f.x, 0.7071f, 1e-4f);
         EXPECT_NEAR(f.y, 0.0f, 1e-4f);
         EXPECT_NEAR(f.z, 0.7071f, 1e-4f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh object per case, so that no case starts from the pose the last one left.
    GameObject* o = world().createObject(c.name);
    o->setLocalPosition({1, 0, -2});
    Tween t = c.start(*o);
    // The 0.37 s must end between frame 10 and frame 30: still active at the first check, finished
    // at the second.
    stepFrames(10);
    EXPECT_TRUE(t.active());
    stepFrames(20);
    EXPECT_FALSE(t.active());
    c.check(*o);
  }
  EXPECT_EQ(Tween::runningCount(), 0u);
}

TEST_F(Tweens, EasingShapesTheMiddleAndOutQuadIsTheDefault) {
  struct Case {
    std::optional<Ease> ease;
    float expectedX;
  };
  // Two steps of 0.25 s reach half of the one second. There OutQuad gives 1 - 0.5 * 0.5 = 0.75, so
  // 7.5 of 10; InQuad gives 0.25, so 2.5; Linear and InOutQuad both give 0.5.
  const Case cases[] = {{std::nullopt, 7.5f},
                        {Ease::OutQuad, 7.5f},
                        {Ease::Linear, 5.0f},
                        {Ease::InQuad, 2.5f},
                        {Ease::InOutQuad, 5.0f}};
  for (const Case& c : cases) {
    o_->setLocalPosition({0, 0, 0});
    Tween t = Tween::moveTo(*o_, {10, 0, 0}, 1.0f);
    if (c.ease) t.setEase(*c.ease);
    stepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(o_->position().x, c.expectedX);
    // The tween is only half done; left running, it would go on moving o_ during the next row.
    t.kill();
  }
}

TEST_F(Tweens, PathGoesThroughEveryPointAtEvenSpeed) {
  const std::vector<glm::vec3> points = {{0, 0, 0}, {4, 3, 0}, {8, 0, 2}, {12, 0, 0}};
  // Seeded with the position before the first step, since onStep only reports places after an
  // update and the path's first point would be missed.
  std::vector<glm::vec3> trail{o_->position()};
  // Linear, because any other easing would itself make the steps uneven and hide the speed along
  // the curve.
  Tween::path(*o_, points, 1.0f, 10).setEase(Ease::Linear).onStep([&] {
    trail.push_back(o_->position());
  });
  stepFrames(250, 1.0 / 240);
  ASSERT_GE(trail.size(), 240u);
  EXPECT_EQ(trail.back(), points.back());
  for (const glm::vec3& p : points) {
    float nearest = 1e9f;
    for (const glm::vec3& q : trail) nearest = std::min(nearest, glm::distance(p, q));
    // The straight distances between the points add up to about 14.9, so 240 steps lie about 0.06
    // apart and a point on the curve is some 0.03 from the nearest one.
    EXPECT_LT(nearest, 0.05f) << p.x << "," << p.y << "," << p.z;
  }
  // Equal times cover equal lengths of curve, in spite of the uneven segments.
  float shortest = 1e9f, longest = 0;
  // Leaves out the last gap, which may be shorter because the tween stops at its end within that
  // frame.
  for (std::size_t i = 1; i + 1 < trail.size(); ++i) {
    float d = glm::distance(trail[i - 1], trail[i]);
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
  }
  EXPECT_LT(longest / shortest, 1.15f);  // about 1.5 without the table
}

TEST_F(Tweens, StepsAfterEveryUpdateThenOneCompletion) {
  std::vector<std::string> calls;
  // Steps of 0.1 s out of 0.35 s give 0.285, 0.571 and 0.857, cut (not rounded) to three
  // characters; the fourth is held at 1.0. The six frames left over must add no call.
  Tween::moveTo(*o_, {1, 0, 0}, 0.35f)
      .setEase(Ease::Linear)
      .onStep([&] { calls.push_back("step " + std::to_string(o_->position().x).substr(0, 3)); })
      .onComplete([&] { calls.push_back("complete"); });
  stepFrames(10, 0.1);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"step 0.2", "step 0.5", "step 0.8", "step 1.0", "complete"}));
}

TEST_F(Tweens, DelayHoldsTheStartAndTakesTheStartValueLate) {
  int steps = 0;
  Tween::moveTo(*o_, {10, 0, 0}, 0.5f).setDelay(0.5f).setEase(Ease::Linear).onStep([&] {
    ++steps;
  });
  stepFrames(4, 0.1);
  EXPECT_EQ(steps, 0);
  o_->setLocalPosition({4, 0, 0});  // moved while the tween waits: it starts from here
  stepFrames(1, 0.1);
  stepFrames(1, 0.25);
  // The fifth frame uses up the delay, then 0.25 s is half of the move: 4 + 6 / 2 = 7. A start
  // value taken at creation would give 5.
  EXPECT_NEAR(o_->position().x, 7.0f, 1e-4f);
  stepFrames(3, 0.1);
  EXPECT_EQ(o_->position().x, 10.0f);
}

TEST_F(Tweens, TimeScaleZeroFreezesEverything) {
  int steps = 0;
  Tween::moveTo(*o_, {10, 0, 0}, 1.0f).onStep([&] { ++steps; });
  stepFrames(6);
  glm::vec3 held = o_->position();
  // The count is held as well as the position: a frame in which no time passes must not call
  // onStep either.
  int stepsHeld = steps;
  engine::Time::setTimeScale(0);
  stepFrames(120);
  EXPECT_EQ(o_->position(), held);
  EXPECT_EQ(steps, stepsHeld);
  // The scale is static, not part of this world, so it goes back to 1 for the rest of the run.
  engine::Time::setTimeScale(1);
  stepFrames(60);
  EXPECT_EQ(o_->position().x, 10.0f);
}

TEST_F(Tweens, DestroyedObjectStopsWithoutCallbacks) {
  int calls = 0;
  Tween t = Tween::moveTo(*o_, {10, 0, 0}, 1.0f).onStep([&] { ++calls; }).onComplete([&] {
    // Adds more than the steps ever could: the test runs 96 frames, one step each at most, so a
    // total below 100 proves that completion never ran.
    calls += 100;
  });
  stepFrames(5);
  world().destroy(o_);
  stepFrames(1);  // the object lives to the end of this frame
  int before = calls;
  stepFrames(90);
  EXPECT_EQ(calls, before);
  EXPECT_LT(calls, 100);
  EXPECT_FALSE(t.active());
  EXPECT_EQ(Tween::runningCount(), 0u);
}

TEST_F(Tweens, KillStopsWithoutCompletingAndKillAllOnlyTouchesItsObject) {
  GameObject* other = world().createObject("Other");
  bool completed = false;
  Tween a = Tween::moveTo(*o_, {10, 0, 0}, 1.0f).onComplete([&] { completed = true; });
  Tween::scaleTo(*o_, {2, 2, 2}, 1.0f);
  Tween::moveTo(*other, {5, 0, 0}, 1.0f);
  stepFrames(10);
  a.kill();
  // Taken right after the kill: the object must stay where it was, neither jumping to the goal nor
  // back to the start.
  float x = o_->position().x;
  stepFrames(80);
  EXPECT_FALSE(completed);
  EXPECT_EQ(o_->position().x, x);
  // Killing by handle ends that one tween; the scaling of the same object still reaches its goal.
  EXPECT_EQ(o_->localScale(), glm::vec3(2));
  Tween d = Tween::moveTo(*o_, {0, 0, 0}, 1.0f);
  Tween e = Tween::moveTo(*other, {0, 0, 0}, 1.0f);
  // Takes effect at once: the handles are asked before another frame is stepped.
  Tween::killAll(*o_);
  EXPECT_FALSE(d.active());
  EXPECT_TRUE(e.active());
}

TEST_F(Tweens, TweensStartedFromCallbacksRun) {
  GameObject* spawner = world().createObject("Spawner");
  int spawnedDone = 0;
  // Steps that start many tweens grow the registry while it is being stepped.
  Tween::delay(*spawner, 0.21f).onStep([&] {
    for (int i = 0; i < 20; ++i) {
      Tween::delay(*spawner, 0.05f).onComplete([&] { ++spawnedDone; });
    }
  });
  Tween::moveTo(*o_, {1, 0, 0}, 0.2f).onComplete([&] {
    // Each link starts inside the completion of the one before, so the second move sets out from
    // (1, 0, 0) and the scaling waits for both.
    Tween::moveTo(*o_, {1, 5, 0}, 0.2f).onComplete([&] { Tween::scaleTo(*o_, {3, 3, 3}, 0.1f); });
  });
  stepFrames(60);
  EXPECT_EQ(o_->position(), glm::vec3(1, 5, 0));
  EXPECT_EQ(o_->localScale(), glm::vec3(3));
  EXPECT_EQ(spawnedDone, 13 * 20);  // one batch per step of the spawner
  EXPECT_EQ(Tween::runningCount(), 0u);
}
