// Delayed and repeating calls by name run on scaled time (nothing at all while time stands
// still), keep their rate however long the frames, go on while their object is inactive and
// end with their component.
#include <gtest/gtest.h>

#include "platform/scene/Time.h"
#include "tests/platform/Probe.h"
#include "tests/support/TestWorld.h"

namespace {
class DelayedCalls : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Probe::events.clear();
    object_ = world().createObject("O");
    probe_ = object_->addComponent<Probe>();
  }
  engine::GameObject* object_ = nullptr;
  Probe* probe_ = nullptr;
};
}  // namespace

TEST_F(DelayedCalls, DelayedCallRunsOnceWhenItsTimeHasPassed) {
  probe_->invoke("tick", 0.5);
  stepFrames(29);  // 0.483 s
  EXPECT_EQ(probe_->ticks, 0);
  stepFrames(2);
  EXPECT_EQ(probe_->ticks, 1);
  stepFrames(60);
  EXPECT_EQ(probe_->ticks, 1);
}

TEST_F(DelayedCalls, RepeatingCallStartsAtOnceAndKeepsItsRate) {
  probe_->invokeRepeating("tick", 0, 0.1);
  stepFrames(1);
  EXPECT_EQ(probe_->ticks, 1);
  stepFrames(58);  // calls were due at 0, 0.1 ... 0.9 s
  EXPECT_EQ(probe_->ticks, 10);
  probe_->cancelInvoke("tick");
  stepFrames(30);
  EXPECT_EQ(probe_->ticks, 10);
}

TEST_F(DelayedCalls, StandStillAtTimeScaleZero) {
  probe_->invoke("tick", 0.2);
  engine::Time::setTimeScale(0);
  stepFrames(120);
  EXPECT_EQ(probe_->ticks, 0);
  engine::Time::setTimeScale(1);
  stepFrames(13);
  EXPECT_EQ(probe_->ticks, 1);
}

TEST_F(DelayedCalls, GoOnWhileTheObjectIsInactive) {
  probe_->invokeRepeating("tick", 0.1, 0.1);
  object_->setActive(false);
  stepFrames(31);  // due at 0.1 ... 0.5 s
  EXPECT_EQ(probe_->ticks, 5);
}

TEST_F(DelayedCalls, EndWithTheirComponent) {
  probe_->label = "gone";
  probe_->invokeRepeating("tick", 0, 0.1);
  probe_->invoke("tick", 0.3);
  stepFrames(1);
  ASSERT_EQ(eventsWith("tick").size(), 1u);
  // A probe of the same kind elsewhere keeps ticking, so the calls did not stop by chance.
  Probe* other = world().createObject("Other")->addComponent<Probe>();
  other->label = "other";
  other->invokeRepeating("tick", 0, 0.1);
  world().destroy(object_);
  stepFrames(57);  // 0.95 s: the destroyed probe's calls were due at 0.1 ... 0.9 s and 0.3 s
  EXPECT_EQ(eventsWith("tick:gone").size(), 1u);
  EXPECT_EQ(other->ticks, 10);
}

TEST_F(DelayedCalls, NothingRunsAtTimeScaleZeroAndRepeatsKeepTheirRateOnLongFrames) {
  struct Case {
    const char* name;
    double delay, rate;  // rate < 0: a single delayed call
    float timeScale;
    double step;  // seconds per frame, unscaled
    int frames;
    int ticks;
  };
  const Case cases[] = {
      {"a call with no delay, time stopped", 0, -1, 0, 1.0 / 60, 60, 0},
      {"a repeating call's first run, time stopped", 0, 0.1, 0, 1.0 / 60, 60, 0},
      {"0.1 s repeats at 4 frames a second", 0.05, 0.1, 1, 0.25, 4, 10},  // 0.05 ... 0.95 s
      {"0.1 s repeats in one frame of 0.95 s", 0, 0.1, 1, 0.95, 1, 10},   // 0 ... 0.9 s
      {"0.1 s repeats at half speed, 4 frames a second", 0.05, 0.1, 0.5f, 0.25, 8, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    engine::Time::setTimeScale(c.timeScale);
    if (c.rate < 0) {
      probe_->invoke("tick", c.delay);
    } else {
      probe_->invokeRepeating("tick", c.delay, c.rate);
    }
    stepFrames(c.frames, c.step);
    EXPECT_EQ(probe_->ticks, c.ticks);
  }
}

TEST_F(DelayedCalls, UnknownCallableIsAnErrorAndNothingRuns) {
  probe_->invoke("不存在", 0);
  stepFrames(2);
  EXPECT_TRUE(logged("no callable 不存在", engine::LogLevel::Error));
}
