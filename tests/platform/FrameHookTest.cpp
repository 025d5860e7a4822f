// The frame skips the components whose type has no frame hook, so the question "has one"
// must be answered right for every way a type can come by one: its own, a base's between
// it and Component, or none at all; and those that have one still run in creation order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"
#include "tests/support/TestWorld.h"

namespace {
std::vector<std::string> ran;
}  // namespace

class 有帧钩 : public engine::Component {
  ENGINE_COMPONENT(有帧钩)
 public:
  std::string label;
  void onUpdate() override { ran.push_back(label); }
};
ENGINE_REGISTER(有帧钩, engine::Component) {}

/// Takes its frame hook from the base.
class 继承帧钩 : public 有帧钩 {
  ENGINE_COMPONENT(继承帧钩)
};
ENGINE_REGISTER(继承帧钩, 有帧钩) {}

class 无帧钩 : public engine::Component {
  ENGINE_COMPONENT(无帧钩)
};
ENGINE_REGISTER(无帧钩, engine::Component) {}

class FrameHooks : public TestWorld {};

TEST_F(FrameHooks, OwnAndInheritedHooksRunInCreationOrderAndTheRestAreSkipped) {
  EXPECT_TRUE(有帧钩::staticType().updates);
  EXPECT_TRUE(继承帧钩::staticType().updates);
  EXPECT_FALSE(无帧钩::staticType().updates);

  ran.clear();
  engine::GameObject* o = world().createObject("o");
  o->addComponent<继承帧钩>()->label = "inherited";
  o->addComponent<无帧钩>();
  o->addComponent<有帧钩>()->label = "own";
  world().step(1.0 / 60.0);
  world().step(1.0 / 60.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"inherited", "own", "inherited", "own"}));
}

/// Switches two other objects the frame it is told to: the first on, the second off.
class 开关帧钩 : public 有帧钩 {
  ENGINE_COMPONENT(开关帧钩)
 public:
  engine::GameObject* on = nullptr;
  engine::GameObject* off = nullptr;
  void onUpdate() override {
    有帧钩::onUpdate();
    if (on) on->setActive(true);
    if (off) off->setActive(false);
    on = off = nullptr;
  }
};
ENGINE_REGISTER(开关帧钩, 有帧钩) {}

// The frame and the look-ups keep the active ones between frames in which nothing changes;
// a switch made by a hook in the middle of a walk must still be seen by the rest of it.
TEST_F(FrameHooks, ASwitchDuringAWalkOfKeptActiveOnesIsSeenByTheRestOfIt) {
  ran.clear();
  engine::GameObject* a = world().createObject("a");
  auto* first = a->addComponent<开关帧钩>();
  first->label = "a";
  engine::GameObject* b = world().createObject("b");
  b->addComponent<有帧钩>()->label = "b";
  engine::GameObject* c = world().createObject("c");
  c->addComponent<有帧钩>()->label = "c";
  world().step(1.0 / 60.0);
  b->setActive(false);
  for (int i = 0; i < 3; ++i) world().step(1.0 / 60.0);  // kept: a and c
  ran.clear();
  first->on = b;
  first->off = c;
  world().step(1.0 / 60.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));

  // The same for a walk over a kind: b on again and c off, by the walk's own callback.
  std::vector<std::string> walked;
  for (int i = 0; i < 3; ++i) {
    walked.clear();
    world().forEachObjectOfType<有帧钩>([&](有帧钩* h) {
      walked.push_back(h->label);
      if (i == 2 && h == first) {
        b->setActive(false);
        c->setActive(true);
      }
    });
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"a", "c"}));
}

// A reader of one kind keeps what it derived while only other kinds were switched, so the
// kind's count must move on every change that lists or unlists one of its components.
TEST_F(FrameHooks, AKindsActivityMovesOnlyWithItsOwnComponents) {
  engine::GameObject* parent = world().createObject("parent");
  engine::GameObject* child = world().createObject("child", parent);
  auto* hook = child->addComponent<继承帧钩>();
  engine::GameObject* other = world().createObject("other");
  other->addComponent<无帧钩>();
  world().step(1.0 / 60.0);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool ownMoves, baseMoves;
  };
  const Case cases[] = {
      {"another kind switched off", [&] { other->setActive(false); }, false, false},
      {"another kind switched on", [&] { other->setActive(true); }, false, false},
      {"its parent switched off", [&] { parent->setActive(false); }, true, true},
      {"its parent switched on", [&] { parent->setActive(true); }, true, true},
      {"disabled", [&] { hook->setEnabled(false); }, true, true},
      {"one of the base kind added", [&] { other->addComponent<有帧钩>(); }, false, true},
      {"its object destroyed, at the frame's end",
       [&] {
         world().destroy(child);
         world().step(1.0 / 60.0);
       },
       true, true},
  };
  for (const Case& k : cases) {
    std::uint64_t own = engine::World::activityVersion(继承帧钩::staticType());
    std::uint64_t base = engine::World::activityVersion(有帧钩::staticType());
    k.change();
    EXPECT_EQ(engine::World::activityVersion(继承帧钩::staticType()) != own, k.ownMoves) << k.what;
    EXPECT_EQ(engine::World::activityVersion(有帧钩::staticType()) != base, k.baseMoves)
        << k.what << " (the base kind)";
  }
}
