// Trigger volumes report bodies entering and leaving; deactivation ends a contact without a
// leave, and reactivation over a standing body enters again, even within one frame. Boxes
// turn with their objects. Layers and masks keep chosen pairs apart.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "platform/assets/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "tests/platform/Probe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {
// SetUp places a 2 x 2 x 2 trigger box with a Probe at the origin and a sphere of radius 0.5 far
// off at x 10. Tests then move, switch or turn either one and call stepFrames, because contacts
// are worked out as frames go by. The Probe writes what it hears into the static Probe::events,
// and contacts() filters that down to enters and leaves in order. Tests that loop over rows call
// TearDown and SetUp themselves, which replaces both objects and empties the events.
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
    hero_->setLocalPosition({10, 0, 0});
    // Runs one frame with the two apart, so both are settled without a contact. Whatever the Probe
    // recorded on the way is cleared next.
    stepFrames(1);
    Probe::events.clear();
  }
  std::vector<std::string> contacts() {
    std::vector<std::string> out;
    for (auto& e : Probe::events) {
      // Keeps entries by prefix, since the Probe may record other events too. An entry names the
      // body and then the label, as in "enter Hero:spot".
      if (e.rfind("enter", 0) == 0 || e.rfind("leave", 0) == 0) out.push_back(e);
    }
    return out;
  }
  GameObject* spot_ = nullptr;
  GameObject* hero_ = nullptr;
};
}  // namespace

TEST_F(Triggers, BodyWalkingThroughEntersOnceAndLeavesOnce) {
  // Steps of 0.5 are exact in binary, so x runs through 0 to -10 in 41 frames. The two overlap for
  // several frames around the origin, and those must not enter again.
  for (float x = 10; x >= -10; x -= 0.5f) {
    {
      glm::vec3 v = hero_->localPosition();
      v.x = x;
      hero_->setLocalPosition(v);
    }
    stepFrames(1);
  }
  EXPECT_EQ(contacts(), (std::vector<std::string>{"enter Hero:spot", "leave Hero:spot"}));
}

TEST_F(Triggers, TriggerAppearingUnderAStandingBodyEntersAtOnce) {
  hero_->setLocalPosition({0, 0, 0});
  spot_->setActive(false);
  stepFrames(3);
  EXPECT_TRUE(contacts().empty());
  // The hero does not move here, so the enter can only come from the spot being switched on.
  spot_->setActive(true);
  stepFrames(1);
  EXPECT_EQ(contacts(), (std::vector<std::string>{"enter Hero:spot"}));
}

TEST_F(Triggers, DeactivatingOrDisablingASideEndsTheContactWithoutLeave) {
  hero_->setLocalPosition({0, 0, 0});
  stepFrames(1);
  hero_->setActive(false);
  stepFrames(2);
  hero_->setActive(true);
  stepFrames(1);
  spot_->getComponent<engine::BoxCollider>()->setEnabled(false);
  stepFrames(2);
  spot_->getComponent<engine::BoxCollider>()->setEnabled(true);
  stepFrames(1);
  // One enter for the first contact, one after the hero comes back and one after the volume is
  // enabled again. The switch-offs between them leave no trace.
  EXPECT_EQ(contacts(),
            (std::vector<std::string>{"enter Hero:spot", "enter Hero:spot", "enter Hero:spot"}));
}

TEST_F(Triggers, DisabledComponentOfTheTriggerHearsNothing) {
  // The box itself stays enabled; only the component that would hear the contact is off.
  spot_->getComponent<Probe>()->setEnabled(false);
  hero_->setLocalPosition({0, 0, 0});
  stepFrames(2);
  EXPECT_TRUE(contacts().empty());
}

namespace {
struct ContactCase {
  const char* name;
  // Rows receive the step as a function so that each decides which changes fall within the same
  // frame.
  std::function<void(GameObject& spot, GameObject& hero, const std::function<void()>& step)> run;
  std::vector<std::string> contacts;
};

glm::quat turnedAboutUp(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}
}  // namespace

// Each row starts from the fixture's 2 x 2 x 2 spot at the origin and the hero's 0.5 sphere
// standing well outside it.
TEST_F(Triggers, ContactsFollowSwitchesWithinAFrameAndTurnedBoxes) {
  const ContactCase cases[] = {
      {"spot hidden and shown again in one frame over the standing hero",
       [](GameObject& spot, GameObject& hero, auto& step) {
         hero.setLocalPosition({0, 0, 0});
         step();
         // Both switches happen between two steps, so no step ever sees the spot inactive. The
         // switch itself has to end the contact, or the next step would find the same overlap and
         // report nothing.
         spot.setActive(false);
         spot.setActive(true);
         step();
       },
       {"enter Hero:spot", "enter Hero:spot"}},
      {"spot's volume disabled and enabled again in one frame",
       [](GameObject& spot, GameObject& hero, auto& step) {
         hero.setLocalPosition({0, 0, 0});
         step();
         spot.getComponent<engine::BoxCollider>()->setEnabled(false);
         spot.getComponent<engine::BoxCollider>()->setEnabled(true);
         step();
         // A further frame shows that the contact is entered again once, not on every step.
         step();
       },
       {"enter Hero:spot", "enter Hero:spot"}},
      {"hero hidden and shown again in one frame, then walking off",
       [](GameObject&, GameObject& hero, auto& step) {
         hero.setLocalPosition({0, 0, 0});
         step();
         hero.setActive(false);
         hero.setActive(true);
         step();
         // The leave proves that the contact made after the switch is a full one.
         hero.setLocalPosition({10, 0, 0});
         step();
       },
       {"enter Hero:spot", "enter Hero:spot", "leave Hero:spot"}},
      {"a long box turned a quarter about the vertical reaches along z",
       [](GameObject& spot, GameObject& hero, auto& step) {
         spot.getComponent<engine::BoxCollider>()->size = {6, 2, 1};
         spot.setLocalRotation(turnedAboutUp(90));
         // Half the length is 3, and the quarter turn lays it along z, so the body at 2.6 is
         // inside. Unturned, the box would end at z 0.5 and the sphere, reaching in to 2.1, would
         // miss it.
         hero.setLocalPosition({0, 0, 2.6f});
         step();
       },
       {"enter Hero:spot"}},
      {"the same turned box no longer reaches along x",
       [](GameObject& spot, GameObject& hero, auto& step) {
         spot.getComponent<engine::BoxCollider>()->size = {6, 2, 1};
         spot.setLocalRotation(turnedAboutUp(90));
         // After the turn the box ends at x 0.5, while the sphere comes no nearer than 2.1.
         // Ignoring the turn would put the body inside the 3 units of the original length.
         hero.setLocalPosition({2.6f, 0, 0});
         step();
       },
       {}},
      {"a box turned by its parent, the body a small box by its corner",
       [](GameObject& spot, GameObject& hero, auto& step) {
         // Turned 45 degrees, the spot's corner reaches 1.41 along x; square it stops at 1.
         GameObject* turner = engine::World::get().createObject("Turner");
         turner->setLocalRotation(turnedAboutUp(45));
         spot.setParent(turner, false);
         // The sphere would reach in to x 0.8 and touch even an unturned box. The small box spans
         // 1.2 to 1.4, which only the turned corner can reach.
         hero.getComponent<engine::SphereCollider>()->setEnabled(false);
         hero.addComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
         hero.setLocalPosition({1.3f, 0, 0});
         step();
       },
       {"enter Hero:spot"}},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The pointers are dereferenced after SetUp, which has just replaced them.
    c.run(*spot_, *hero_, [this] { stepFrames(1); });
    EXPECT_EQ(contacts(), c.contacts);
  }
}

TEST_F(Triggers, RaysHitATurnedBoxWhereItIs) {
  spot_->getComponent<engine::BoxCollider>()->size = {6, 2, 1};
  spot_->setLocalRotation(turnedAboutUp(90));
  hero_->setActive(false);
  // The ray falls from y 10. The turned box covers z up to 3 and its top lies at y 1, so the ray
  // at z 2.6 hits there, while the one at x 2.6 passes beyond its edge at 0.5.
  auto hit = engine::Physics::raycast({0, 10, 2.6f}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), spot_);
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
  EXPECT_FALSE(engine::Physics::raycast({2.6f, 10, 0}, {0, -1, 0}));
}

TEST_F(Triggers, AVolumeAndABodyMeetOnlyWhenEachMaskHoldsTheOthersLayer) {
  struct LayerCase {
    const char* name;
    // A layer is a bit number and a mask is a set of such bits, so -1 holds all 32 layers.
    int spotLayer, spotMask, heroLayer, heroMask;
    bool meets;
  };
  // Both directions must agree. In the fourth row the spot admits layer 1, but the hero's mask
  // lacks bit 3, the spot's layer, so they never meet. The top layer uses the sign bit, so its
  // mask is a negative int that must still be read as bits.
  const LayerCase cases[] = {
      {"left out of the data: everything meets", 0, -1, 0, -1, true},
      {"the spot admits layer 1 only, the body is on it", 0, 1 << 1, 1, -1, true},
      {"the spot admits layer 1 only, the body is on 0", 0, 1 << 1, 0, -1, false},
      {"the body's own mask leaves out the spot's layer", 3, -1, 1, ~(1 << 3), false},
      {"the top layer", 31, -1, 0, static_cast<int>(1u << 31), true},
      {"an empty mask meets nothing", 0, 0, 0, -1, false},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto* spot = spot_->getComponent<engine::BoxCollider>();
    auto* hero = hero_->getComponent<engine::SphereCollider>();
    // Set while the hero is still far away, so no contact can form under the default layers.
    spot->layer = c.spotLayer;
    spot->mask = c.spotMask;
    hero->layer = c.heroLayer;
    hero->mask = c.heroMask;
    hero_->setLocalPosition({0, 0, 0});
    stepFrames(1);
    hero_->setLocalPosition({10, 0, 0});
    stepFrames(1);
    const std::vector<std::string> expected =
        c.meets ? std::vector<std::string>{"enter Hero:spot", "leave Hero:spot"}
                : std::vector<std::string>{};
    EXPECT_EQ(contacts(), expected);
  }
}

TEST_F(Triggers, ALayerOutsideTheThirtyTwoIsReportedAndTakenAsLayerZero) {
  writeAsset("Prefab/测试/层.json", R"({"name":"层","components":[
    {"type":"SphereCollider","radius":0.5,"layer":40}]})");
  GameObject* body = engine::SceneLoader::instantiate("Prefab/测试/层");
  ASSERT_TRUE(body);
  // Layer 40 has no bit in a 32-bit mask. It becomes 0, which the spot's default mask holds, so
  // the body still meets the spot below.
  EXPECT_EQ(body->getComponent<engine::SphereCollider>()->layer, 0);
  EXPECT_EQ(timesLogged("collider layer 40 is not in 0..31"), 1);
  body->setLocalPosition({0, 0, 0});
  stepFrames(1);
  EXPECT_EQ(contacts(), (std::vector<std::string>{"enter 层:spot"}));
}
