/*
 * Drags the panel by differences between world points under the pointer. A press stores the first
 * point, and each held frame adds the change since the last one.
 */
#include "input/MouseDrag.h"

#include <cmath>

#include "platform/input/CameraRay.h"
#include "platform/input/GestureSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"

ENGINE_REGISTER(MouseDrag, engine::Component) {
  ENGINE_FIELDS(t, tfOriginPanel);
  t.computed("startPos", [](const MouseDrag& d) { return d.startPos; });
  t.computed("endPos", [](const MouseDrag& d) { return d.endPos; });
  t.computed("offset", [](const MouseDrag& d) { return d.offset; });
}

glm::vec3 MouseDrag::MyScreenPointToWorldPoint(const glm::vec2& screen,
                                               const engine::GameObject& panel) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return panel.position();
  const engine::GameObject& eye = cam->gameObject();
  glm::vec3 d = panel.position() - eye.position();
  glm::vec3 n = eye.forward();
  // Depth is measured along the camera's forward axis, not along the line to the panel.
  float depth = std::abs(glm::dot(d, n));
  engine::Log::console("norVec.magnitude " + std::to_string(depth));

  glm::vec2 size = engine::GestureSystem::instance().screenSize;
  auto ray = engine::cameraRay(cam, screen, size);
  float along = ray ? glm::dot(ray->direction, n) : 0.0f;
  // A ray across or against the view direction never reaches that depth, and dividing by a tiny
  // value would throw the point far away. With depth 10 and along 0.8 the ray runs 12.5 units.
  if (!ray || along < 1e-6f) return panel.position();
  // The point of the pointer's ray that lies `depth` in front of the camera.
  return ray->origin + ray->direction * (depth / along);
}

// The pointer reaches the game through the gesture system, which the front ends feed
// only once it exists.
void MouseDrag::onStart() {
  engine::GestureSystem::instance();
}

void MouseDrag::onUpdate() {
  engine::GameObject* panel = tfOriginPanel.get();
  engine::GestureSystem* input = engine::GestureSystem::Ptr.get();
  if (!panel || !input) return;
  if (input->pointerWentDown())
    startPos = MyScreenPointToWorldPoint(input->pointerPosition(), *panel);
  if (!input->pointerHeld()) return;
  glm::vec3 w = MyScreenPointToWorldPoint(input->pointerPosition(), *panel);
  endPos = w;
  // The point's world y drives z: a change of (0.5, 0.25) in x and y moves the panel 0.5 along x
  // and 0.25 along z.
  offset = glm::vec3(w.x - startPos.x, 0, w.y - startPos.y);
  panel->setPosition(panel->position() + offset);
  // Without this the whole drag so far would be added again every frame.
  startPos = endPos;
}
