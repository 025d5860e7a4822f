// The frame skips the components whose type has no frame hook, so the question "has one"
// must be answered right for every way a type can come by one: its own, a base's between
// it and Component, or none at all; and those that have one still run in creation order.
#include <gtest/gtest.h>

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
