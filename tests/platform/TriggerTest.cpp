// Trigger volumes report bodies entering and leaving; deactivation ends a contact without a
// leave, and reactivation over a standing body enters again.
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "tests/platform/Probe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {
class Triggers : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Probe::events.clear();
    spot_ = world().createObject("Spot");
    auto* box = spot_->addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    spot_->addComponent<Probe>()->label = "spot";
    hero_ = world().createObject("Hero");
    hero_->addComponent<engine::SphereCollider>()->radius = 0.5f;
    hero_->localPosition = {10, 0, 0};
    stepFrames(1);
    Probe::events.clear();
  }
  std::vector<std::string> contacts() {
    std::vector<std::string> out;
    for (auto& e : Probe::events) {
      if (e.rfind("enter", 0) == 0 || e.rfind("leave", 0) == 0) out.push_back(e);
    }
    return out;
  }
  GameObject* spot_ = nullptr;
  GameObject* hero_ = nullptr;
};
}  // namespace

TEST_F(Triggers, BodyWalkingThroughEntersOnceAndLeavesOnce) {
  for (float x = 10; x >= -10; x -= 0.5f) {
    hero_->localPosition.x = x;
    stepFrames(1);
  }
  EXPECT_EQ(contacts(), (std::vector<std::string>{"enter Hero:spot", "leave Hero:spot"}));
}

TEST_F(Triggers, TriggerAppearingUnderAStandingBodyEntersAtOnce) {
  hero_->localPosition = {0, 0, 0};
  spot_->setActive(false);
  stepFrames(3);
  EXPECT_TRUE(contacts().empty());
  spot_->setActive(true);
  stepFrames(1);
  EXPECT_EQ(contacts(), (std::vector<std::string>{"enter Hero:spot"}));
}

TEST_F(Triggers, DeactivatingOrDisablingASideEndsTheContactWithoutLeave) {
  hero_->localPosition = {0, 0, 0};
  stepFrames(1);
  hero_->setActive(false);
  stepFrames(2);
  hero_->setActive(true);
  stepFrames(1);
  spot_->getComponent<engine::BoxCollider>()->setEnabled(false);
  stepFrames(2);
  spot_->getComponent<engine::BoxCollider>()->setEnabled(true);
  stepFrames(1);
  EXPECT_EQ(contacts(),
            (std::vector<std::string>{"enter Hero:spot", "enter Hero:spot", "enter Hero:spot"}));
}

TEST_F(Triggers, DisabledComponentOfTheTriggerHearsNothing) {
  spot_->getComponent<Probe>()->setEnabled(false);
  hero_->localPosition = {0, 0, 0};
  stepFrames(2);
  EXPECT_TRUE(contacts().empty());
}
