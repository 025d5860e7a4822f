/*
 * Routes each pointer through a capture made when it goes down: the UI is asked first, then the
 * gesture system is told, then the joystick and last the collider under the point may own it.
 * Later moves and the release follow the stored owner. Gestures do not own a pointer, so one press
 * can feed them and the joystick or an object together. The screen size must be set before samples
 * arrive, because the joystick zone and the camera rays depend on it.
 */
#include "platform/input/PointerRouter.h"

#include <vector>

#include "platform/input/CameraRay.h"
#include "platform/input/GestureSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/ui/GRoot.h"

namespace engine {
namespace {

enum class Hook { DOWN, DRAG, UP };

void deliver(GameObject* target, Hook hook, const PointerEvent& e) {
  if (!target || !target->activeInHierarchy()) return;
  // A hook may add or remove components; the ones present when the event came get it.
  std::vector<Ref<Component>> receivers;
  // Refs are kept rather than pointers, so a component destroyed by an earlier hook reads as null
  // below and is skipped, as is one that was just disabled.
  for (const auto& c : target->components()) receivers.emplace_back(c.get());
  for (const Ref<Component>& ref : receivers) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (hook == Hook::DOWN) c->onPointerDown(e);
    if (hook == Hook::DRAG) c->onPointerDrag(e);
    if (hook == Hook::UP) c->onPointerUp(e);
  }
}

glm::vec2 toDesign(glm::vec2 screen) {
  return ui::GRoot::inst().screenToDesign(screen);
}

}  // namespace

void PointerRouter::setScreen(glm::vec2 framebufferPixels) {
  screen_ = framebufferPixels;
  // Asked of the UI itself each time: a UI reset forgets the screen it was given.
  ui::GRoot& root = ui::GRoot::inst();
  if (root.fit().screenSize != framebufferPixels) root.setScreenSize(framebufferPixels);
}

void PointerRouter::handle(const PointerSample& s) {
  auto it = captures_.find(s.id);
  if (s.phase == PointerPhase::DOWN) {
    // A down without the last up (a release lost outside the window) ends the old press.
    if (it != captures_.end()) up(it->second, s, true);
    down(captures_[s.id], s);
    return;
  }
  // Moves and releases without a capture are dropped, such as those that still arrive after
  // cancelAll().
  if (it == captures_.end()) return;
  if (s.phase == PointerPhase::MOVE) {
    move(it->second, s);
  } else {
    up(it->second, s, false);
    captures_.erase(it);
  }
}

bool PointerRouter::heldPointers(std::vector<Held>& out) const {
  out.clear();
  for (const auto& [id, c] : captures_) {
    // On false, out may already hold some of the pointers, so callers must not use it.
    if (c.owner != Owner::NONE && c.owner != Owner::JOYSTICK) return false;
    out.push_back({id, c.owner == Owner::JOYSTICK, c.gestures, c.design});
  }
  return true;
}

void PointerRouter::resume(const std::vector<Held>& held, glm::vec2 joystickBase,
                           glm::vec2 joystickKnob) {
  // Only the captures are rebuilt. No down is sent again to the gestures, and the joystick gets
  // its state directly.
  for (const Held& h : held) {
    Capture& c = captures_[h.id];
    c = {};
    c.owner = h.joystick ? Owner::JOYSTICK : Owner::NONE;
    c.gestures = h.gestures;
    c.design = h.design;
    if (h.joystick) joystick_.resume(h.id, joystickBase, joystickKnob);
  }
}

void PointerRouter::cancelAll() {
  for (auto& [id, capture] : captures_) {
    // up() converts from screen to design pixels, so the last design point is turned back to
    // screen pixels first and the pointer ends where it was last seen.
    up(capture,
       PointerSample{id, PointerPhase::UP, ui::GRoot::inst().fit().toScreen(capture.design)}, true);
  }
  captures_.clear();
}

void PointerRouter::down(Capture& c, const PointerSample& s) {
  c = {};
  c.design = toDesign(s.screen);
  if (ui::GRoot::inst().pointerDown(c.design)) {
    c.owner = Owner::UI;
    return;
  }
  // Only a pointer the gestures saw go down is marked, so they get no move or release for a press
  // the UI took.
  if (GestureSystem* gestures = GestureSystem::Ptr.get()) {
    gestures->touchDown(s.id, c.design);
    c.gestures = true;
  }
  // On a screen 1000 pixels high, presses at y 400 and below try the joystick. A second finger
  // there, or a press the joystick declines, goes on to the world.
  if (s.screen.y >= screen_.y * JOYSTICK_ZONE_TOP && !joystick_.active() &&
      joystick_.press(s.id, c.design)) {
    c.owner = Owner::JOYSTICK;
    return;
  }
  auto ray = cameraRay(Camera::main(), s.screen, screen_);
  // Without a ray or a hit the owner stays NONE, but the capture remains so that the gestures
  // still get its moves and release.
  if (!ray) return;
  auto hit = Physics::raycast(ray->origin, ray->direction);
  if (!hit || !hit->collider) return;
  c.owner = Owner::WORLD;
  c.target = hit->collider->gameObject().ref();
  c.world = hit->point;
  deliver(c.target.get(), Hook::DOWN, PointerEvent{c.design, c.world, s.id});
}

void PointerRouter::move(Capture& c, const PointerSample& s) {
  c.design = toDesign(s.screen);
  if (c.gestures) {
    if (GestureSystem* gestures = GestureSystem::Ptr.get()) gestures->touchMove(s.id, c.design);
  }
  if (c.owner == Owner::JOYSTICK) joystick_.drag(c.design);
  if (c.owner != Owner::WORLD) return;
  c.world = worldPoint(c, s.screen);
  deliver(c.target.get(), Hook::DRAG, PointerEvent{c.design, c.world, s.id});
}

// Cancelling changes only what the UI is told. Gestures, joystick and world object get their
// ordinary release.
void PointerRouter::up(Capture& c, const PointerSample& s, bool cancelled) {
  c.design = toDesign(s.screen);
  if (c.gestures) {
    if (GestureSystem* gestures = GestureSystem::Ptr.get()) gestures->touchUp(s.id, c.design);
  }
  switch (c.owner) {
    case Owner::UI:
      if (cancelled)
        ui::GRoot::inst().pointerCancel();
      else
        ui::GRoot::inst().pointerUp(c.design);
      break;
    case Owner::JOYSTICK:
      joystick_.lift();
      break;
    case Owner::WORLD:
      c.world = worldPoint(c, s.screen);
      deliver(c.target.get(), Hook::UP, PointerEvent{c.design, c.world, s.id});
      break;
    case Owner::NONE:
      break;
  }
  c = {};
}

glm::vec3 PointerRouter::worldPoint(const Capture& c, glm::vec2 screen) const {
  auto ray = cameraRay(Camera::main(), screen, screen_);
  if (!ray) return c.world;
  auto hit = Physics::raycast(ray->origin, ray->direction);
  // When the drag leaves the object or another collider comes in front, the last point on it is
  // kept, so the hooks never get a point on something else.
  if (hit && hit->collider && &hit->collider->gameObject() == c.target.get()) return hit->point;
  return c.world;
}

}  // namespace engine
