// Dragging a panel with the primary pointer: sideways screen motion moves it along world x,
// vertical motion along world z, and only while the pointer is held.
#include <gtest/gtest.h>

#include "input/MouseDrag.h"
#include "platform/input/GestureSystem.h"
#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

using Drag = TestWorld;

TEST_F(Drag, DraggingMovesThePanelWithThePointerWhileHeld) {
  world().createObject("Main Camera")->addComponent<engine::Camera>();  // looks along +z
  GameObject* panel = world().createObject("面板");
  panel->setLocalPosition({0, 0, 10});
  world().createObject("拖动")->addComponent<MouseDrag>()->tfOriginPanel = panel;
  stepFrames(1);
  auto& input = *engine::GestureSystem::Ptr;
  glm::vec2 centre = input.screenSize * 0.5f;

  input.touchDown(0, centre);
  stepFrames(1);
  EXPECT_EQ(panel->position(), glm::vec3(0, 0, 10)) << "going down marks the start only";
  input.touchMove(0, centre + glm::vec2(75, -100));  // right and up the screen
  stepFrames(1);
  glm::vec3 moved = panel->position();
  EXPECT_GT(moved.x, 0.1f);
  EXPECT_GT(moved.z, 10.1f);
  EXPECT_FLOAT_EQ(moved.y, 0);

  input.touchUp(0, centre + glm::vec2(75, -100));
  input.touchMove(0, centre);
  stepFrames(2);
  EXPECT_EQ(panel->position(), moved);
}
