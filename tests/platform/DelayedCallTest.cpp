// Delayed and repeating calls by name run on scaled time, go on while their object is
// inactive and end with their component.
#include <gtest/gtest.h>

#include "platform/scene/Time.h"
#include "tests/platform/Probe.h"
#include "tests/support/TestWorld.h"

namespace {
class DelayedCalls : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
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
  probe_->invokeRepeating("tick", 0, 0.1);
  stepFrames(1);
  world().destroy(object_);
  stepFrames(30);
  // Nothing crashed and nothing ran on the destroyed component.
  EXPECT_TRUE(world().findObjectsOfType<Probe>().empty());
}

TEST_F(DelayedCalls, UnknownCallableIsAnErrorAndNothingRuns) {
  probe_->invoke("不存在", 0);
  stepFrames(2);
  EXPECT_TRUE(logged("no callable 不存在", engine::LogLevel::Error));
}
