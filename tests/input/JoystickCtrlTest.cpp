// The gesture joystick control: which object each joystick moves, how far, and its
// registration with the gesture system and the screen areas that confine the joysticks.
#include <gtest/gtest.h>

#include "input/JoystickCtrl.h"
#include "platform/input/GestureSystem.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::GestureSystem;

namespace {
// Drives a JoystickCtrl through its public calls and through simulated touches. The fixture wires
// two joysticks, two objects and two half-screen areas to one controller before any of them comes
// alive. The first test hands deflections straight to JoystickExecuted, the second toggles the
// controller and looks at what the gesture system holds, and the third sends touches that pass
// through area, pan and controller to the object. Distances follow from Speed 6: one 1/60 s frame
// at full deflection covers 0.1.
class GestureControl : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject* sticks = world().createDormantObject("摇杆", nullptr);
    first = sticks->addComponent<engine::GestureJoystick>();
    // A child of the first stick's object, so the single bringToLife(sticks) below wakes both.
    second = world().createDormantObject("摇杆2", sticks)->addComponent<engine::GestureJoystick>();
    mover = world().createObject("车");
    mover2 = world().createObject("车2");
    mask = world().createObject("左半")->addComponent<engine::GestureArea>();
    mask->rect = {0, 800, 375, 824};
    mask2 = world().createObject("右半")->addComponent<engine::GestureArea>();
    // Rects are x, y, width, height: this one spans x 375 to 750 and meets the left one at 375
    // without overlap.
    mask2->rect = {375, 800, 375, 824};
    GameObject* o = world().createDormantObject("控制", nullptr);
    ctrl = o->addComponent<JoystickCtrl>();
    ctrl->JoystickScript = first;
    ctrl->JoystickScript2 = second;
    ctrl->Mover = mover;
    ctrl->Mover2 = mover2;
    ctrl->Mask1 = mask;
    ctrl->Mask2 = mask2;
    ctrl->Speed = 6;
    world().bringToLife(sticks);
    world().bringToLife(o);
  }

  engine::GestureJoystick* first = nullptr;
  engine::GestureJoystick* second = nullptr;
  GameObject* mover = nullptr;
  GameObject* mover2 = nullptr;
  engine::GestureArea* mask = nullptr;
  engine::GestureArea* mask2 = nullptr;
  JoystickCtrl* ctrl = nullptr;
};
}  // namespace

TEST_F(GestureControl, EachJoystickMovesItsOwnObjectOnTheGround) {
  stepFrames(1);  // a frame of time for the moves below
  ctrl->JoystickExecuted(*first, {1, 0.5f});
  EXPECT_NEAR(mover->position().x, 0.1f, 1e-5f);
  EXPECT_NEAR(mover->position().z, 0.05f, 1e-5f);
  EXPECT_EQ(mover->position().y, 0);
  ctrl->JoystickExecuted(*second, {0, -1});
  EXPECT_NEAR(mover2->position().z, -0.1f, 1e-5f);

  // mover2 has moved only along z so far, so an x of 0.1 can come from this joystick alone.
  auto* stranger = world().createObject("别的")->addComponent<engine::GestureJoystick>();
  ctrl->JoystickExecuted(*stranger, {1, 0});
  EXPECT_NEAR(mover2->position().x, 0.1f, 1e-5f) << "an unknown joystick moves the second";
}

TEST_F(GestureControl, RegistersTapsAndMasksWhileEnabled) {
  GestureSystem& system = *GestureSystem::Ptr;
  ASSERT_TRUE(ctrl->tapGesture() && ctrl->tapGesture2());
  EXPECT_TRUE(system.has(*ctrl->tapGesture()));
  EXPECT_TRUE(ctrl->tapGesture()->simultaneousWithAll);
  EXPECT_TRUE(ctrl->tapGesture()->resetOnEndOrFail);
  EXPECT_EQ(system.maskOf(*first->pan()), mask);
  EXPECT_EQ(system.maskOf(*ctrl->tapGesture()), mask);
  EXPECT_EQ(system.maskOf(*second->pan()), mask2);

  // The tap gestures outlive their registration: the controller still hands them out while
  // disabled, and only the system forgets them.
  ctrl->setEnabled(false);
  EXPECT_FALSE(system.has(*ctrl->tapGesture()));
  EXPECT_FALSE(system.has(*ctrl->tapGesture2()));
  EXPECT_EQ(system.maskOf(*first->pan()), nullptr);
  EXPECT_EQ(system.maskOf(*second->pan()), nullptr);

  // Once the gesture system is gone, switching off asks nothing of it.
  ctrl->setEnabled(true);
  world().destroy(&system.gameObject());
  // The frame lets the destruction take effect; after it `system` dangles, so the last check goes
  // through Ptr.
  stepFrames(1);
  ctrl->setEnabled(false);
  EXPECT_FALSE(GestureSystem::Ptr);
}

TEST_F(GestureControl, AThumbInsideTheMaskDrivesItsObjectAndOneOutsideDoesNot) {
  GestureSystem& system = *GestureSystem::Ptr;
  system.touchDown(1, {500, 1200});  // the right half: the first joystick's pan ignores it
  // Screen y grows downward, so 120 less is up and becomes +z: 6 * 0.5 s = 3.0, give or take one
  // 0.1 frame.
  system.touchMove(1, {500, 1080});
  stepFrames(30);
  EXPECT_EQ(mover->position(), glm::vec3(0));
  EXPECT_NEAR(mover2->position().z, 3.0f, 0.11f) << "full deflection up for half a second";
  system.touchUp(1, {500, 1080});

  system.touchDown(2, {100, 1200});
  system.touchMove(2, {160, 1200});  // half the radius to the right
  stepFrames(60);
  EXPECT_NEAR(mover->position().x, 3.0f, 0.06f);
  system.touchUp(2, {160, 1200});
  float x = mover->position().x;
  stepFrames(10);
  EXPECT_EQ(mover->position().x, x) << "a lifted thumb moves nothing";
}
