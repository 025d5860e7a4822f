#include "units/WorldProgressBar.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameMath.h"
#include "platform/scene/SameBits.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

ENGINE_REGISTER(WorldProgressBar, engine::Component) {
  ENGINE_FIELDS(t, value, max, width, bar, faceCamera);
  t.computed("fillAmount", [](const WorldProgressBar& b) { return b.fillAmount(); });
}

namespace {
// Every bar of a frame faces the same camera; finding it once per frame keeps a battle of
// hundreds of bars from searching the scene hundreds of times.
engine::Camera* 本帧相机() {
  static long frame = -1;
  static engine::Ref<engine::Camera> camera;
  if (frame != engine::Time::frameCount()) {
    frame = engine::Time::frameCount();
    camera = engine::Camera::main();
  }
  return camera.get();
}

void 显示网格(engine::GameObject& o, bool shown) {
  for (const auto& c : o.components()) {
    if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(c.get())) mesh->setEnabled(shown);
  }
  for (engine::GameObject* child : o.children()) 显示网格(*child, shown);
}

// After the frame hooks and the movement systems, so a unit turned later in the frame (a
// swing's turn toward its target, the avoidance agent's turn) cannot twist its bar away.
const bool registered = [] {
  engine::World::registerSystem(engine::FrameSlot::Billboards, "world bars", [](float) {
    // Nothing moves the camera while the bars turn, so its forward is read once, at the
    // first bar that turns.
    bool looked = false;
    engine::Camera* cam = nullptr;
    glm::vec3 forward{0.0f};
    engine::World::get().forEachObjectOfType<WorldProgressBar>([&](WorldProgressBar* b) {
      if (!b->faceCamera || !b->isActiveAndEnabled()) return;
      if (!looked) {
        looked = true;
        cam = 本帧相机();
        if (cam) forward = cam->gameObject().forward();
      }
      if (cam) b->turnToCamera(forward);
    });
  });
  return true;
}();
}  // namespace

float WorldProgressBar::fillAmount() const {
  if (!(max > 0)) return 0;
  return static_cast<float>(std::clamp(value / max, 0.0, 1.0));
}

void WorldProgressBar::setValue(double v) {
  if (v == value) return;
  value = v;
  redraw();
}

void WorldProgressBar::setMax(double m) {
  if (m == max) return;
  max = m;
  redraw();
}

void WorldProgressBar::onStart() {
  redraw();
}

void WorldProgressBar::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  显示网格(gameObject(), shown);
}

void WorldProgressBar::turnToCamera() {
  if (!faceCamera) return;
  // Turned about the vertical axis only, so the bar stays level above the unit.
  if (engine::Camera* cam = 本帧相机()) turnToCamera(cam->gameObject().forward());
}

void WorldProgressBar::turnToCamera(const glm::vec3& f) {
  if (!faceCamera) return;
  if (f.x * f.x + f.z * f.z < 1e-8f) return;
  engine::GameObject& self = gameObject();
  const engine::GameObject* parent = self.parent();
  glm::quat parentRotation = parent ? parent->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (turned_ && seenParent_ == (parent != nullptr) && engine::sameBits(f, seenForward_) &&
      engine::sameBits(parentRotation, seenParentRotation_) &&
      engine::sameBits(self.localRotation(), written_)) {
    return;
  }
  self.setRotation(engine::math::angleAxis(engine::math::atan2(f.x, f.z), glm::vec3(0, 1, 0)));
  turned_ = true;
  seenParent_ = parent != nullptr;
  seenForward_ = f;
  seenParentRotation_ = parentRotation;
  written_ = self.localRotation();
}

void WorldProgressBar::redraw() {
  engine::GameObject* quad = bar.get();
  if (!quad) return;
  float fill = fillAmount();
  glm::vec3 scale = quad->localScale();
  scale.x = fill;
  quad->setLocalScale(scale);
  // Anchored at the left edge: the fill shrinks toward it.
  glm::vec3 at = quad->localPosition();
  at.x = -width * 0.5f * (1.0f - fill);
  quad->setLocalPosition(at);
}
