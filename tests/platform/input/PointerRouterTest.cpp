// Where touches go: the UI first, the joystick in the lower part of the screen (appearing
// under the thumb, following it, clamped at its rim), and elsewhere the pointer hooks of
// the object under the touch.
#include <gtest/gtest.h>

#include "platform/input/CameraRay.h"
#include "platform/input/Joystick.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/GRoot.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

class PointerLog : public engine::Component {
  ENGINE_COMPONENT(PointerLog)
 public:
  std::vector<std::string> events;
  glm::vec3 lastWorld{0.0f};
  void onPointerDown(const engine::PointerEvent& e) override { note("down", e); }
  void onPointerDrag(const engine::PointerEvent& e) override { note("drag", e); }
  void onPointerUp(const engine::PointerEvent& e) override { note("up", e); }

 private:
  void note(const char* what, const engine::PointerEvent& e) {
    events.emplace_back(what);
    lastWorld = e.world;
  }
};

}  // namespace

ENGINE_REGISTER(PointerLog, engine::Component) {}

namespace {

using engine::PointerPhase;

// The design canvas exactly, so screen and design pixels are the same.
constexpr glm::vec2 SCREEN{750, 1624};

class PointerRouterTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    router.setScreen(SCREEN);
    hero = world().createObject("主角");
    engine::GameObject* stick = world().createObject("摇杆");
    joystick = stick->addComponent<engine::Joystick>();
    joystick->target = hero;
    joystick->onCreate();
    engine::GameObject* cam = world().createObject("Main Camera");
    camera = cam->addComponent<engine::Camera>();
  }
  void send(int id, PointerPhase phase, glm::vec2 at) { router.handle({id, phase, at}); }

  engine::PointerRouter router;
  engine::GameObject* hero = nullptr;
  engine::Joystick* joystick = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace

TEST_F(PointerRouterTest, AThumbOnTheLowerScreenHoldsTheJoystickWhereItLanded) {
  send(1, PointerPhase::DOWN, {300, 1200});
  ASSERT_TRUE(router.joystick().active());
  EXPECT_EQ(router.joystick().base(), glm::vec2(300, 1200));
  EXPECT_FALSE(joystick->held()) << "no deflection before the thumb moves";

  // Half the radius right and up: half deflection, y up on the screen.
  const float r = engine::JoystickTouch::RADIUS;
  send(1, PointerPhase::MOVE, {300 + r / 2, 1200 - r / 2});
  EXPECT_TRUE(joystick->held());
  EXPECT_NEAR(joystick->deflection().x, 0.5f, 1e-5);
  EXPECT_NEAR(joystick->deflection().y, 0.5f, 1e-5);

  // Three radii to the left: full deflection, and the base is pulled along behind the knob.
  send(1, PointerPhase::MOVE, {300 - 3 * r, 1200});
  EXPECT_NEAR(joystick->deflection().x, -1.0f, 1e-5);
  EXPECT_NEAR(joystick->deflection().y, 0.0f, 1e-5);
  EXPECT_EQ(router.joystick().knob(), glm::vec2(300 - 3 * r, 1200));
  EXPECT_EQ(router.joystick().base(), glm::vec2(300 - 2 * r, 1200));
  std::vector<engine::ui::DrawCommand> drawn;
  router.joystick().appendDrawCommands(drawn);
  EXPECT_FALSE(drawn.empty()) << "the stick shows while held";

  stepFrames(6, 0.1);
  EXPECT_LT(hero->position().x, -1.0f) << "the hero walks the way the thumb points";

  // A second finger elsewhere on the lower screen does not take the stick over.
  send(2, PointerPhase::DOWN, {600, 1500});
  EXPECT_EQ(router.joystick().pointer(), 1);
  send(2, PointerPhase::UP, {600, 1500});
  EXPECT_TRUE(joystick->held());

  send(1, PointerPhase::UP, {300 - 3 * r, 1200});
  EXPECT_FALSE(router.joystick().active());
  EXPECT_FALSE(joystick->held());
  drawn.clear();
  router.joystick().appendDrawCommands(drawn);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(PointerRouterTest, ATouchOnAnObjectReachesItsPointerHooks) {
  // A box right under a touch high on the screen, ten units down the touch's ray.
  const glm::vec2 touch(375, 300);
  auto ray = engine::cameraRay(camera, touch, SCREEN);
  ASSERT_TRUE(ray);
  engine::GameObject* box = world().createObject("粮仓");
  box->setPosition(ray->origin + ray->direction * 10.0f);
  box->addComponent<engine::BoxCollider>()->size = glm::vec3(2);
  auto* log = box->addComponent<PointerLog>();
  auto* quiet = box->addComponent<PointerLog>();
  quiet->setEnabled(false);

  send(0, PointerPhase::DOWN, touch);
  EXPECT_FALSE(router.joystick().active());
  send(0, PointerPhase::MOVE, touch + glm::vec2(4, 0));
  send(0, PointerPhase::UP, touch + glm::vec2(4, 0));
  EXPECT_EQ(log->events, (std::vector<std::string>{"down", "drag", "up"}));
  EXPECT_LT(glm::distance(log->lastWorld, box->position()), 1.8f) << "on the box's surface";
  EXPECT_TRUE(quiet->events.empty()) << "a disabled component hears nothing";

  // Nothing under the touch: no hooks, no joystick.
  send(0, PointerPhase::DOWN, {50, 100});
  send(0, PointerPhase::UP, {50, 100});
  EXPECT_EQ(log->events.size(), 3u);
}

TEST_F(PointerRouterTest, TheUiTakesTouchesBeforeTheJoystick) {
  auto screen = make(R"({"components": {"Screen": {"size": [750, 1624], "children": [
      {"kind": "button", "name": "兵营", "pos": [0, 1400], "size": [200, 200]}]}}})",
                     "Screen");
  screen->makeFullScreen();
  engine::ui::GRoot::inst().addChild(screen);
  int clicks = 0;
  screen->getChildByPath("兵营")->onClick = [&] { ++clicks; };

  send(3, PointerPhase::DOWN, {100, 1500});
  send(3, PointerPhase::MOVE, {180, 1450});
  EXPECT_FALSE(router.joystick().active());
  EXPECT_FALSE(joystick->held());
  send(3, PointerPhase::UP, {100, 1500});
  EXPECT_EQ(clicks, 1);

  // A press cut short (the window lost focus) is no click.
  send(3, PointerPhase::DOWN, {100, 1500});
  router.cancelAll();
  EXPECT_EQ(clicks, 1);
}
