/*
 * Turns the arrow toward its target each update, the root also steering its child's target and
 * visibility.
 */
#include "input/新手引导箭头.h"

#include "input/Lerp.h"

ENGINE_REGISTER(新手引导箭头, engine::Component) {
  ENGINE_FIELDS(t, target, isRoot, child);
  t.computed("player", [](const 新手引导箭头& a) { return a.player; });
}

namespace {
constexpr float 显示子箭头距离 = 4.0f;
}

void 新手引导箭头::onStart() {
  if (!isRoot) return;
  // Read once, so a later change of the Lerp's target goes unnoticed.
  if (auto* follow = getComponent<Lerp>()) player = follow->target;
}

void 新手引导箭头::onUpdate() {
  engine::GameObject* goal = target.get();
  if (!goal) return;
  新手引导箭头* inner = child.get();
  if (inner && inner->target != target) inner->target = target;
  glm::vec3 at = goal->position();
  if (isRoot) {
    if (engine::GameObject* hero = player.get(); hero && inner) {
      inner->gameObject().setActive(glm::distance(hero->position(), at) > 显示子箭头距离);
    }
    // Aiming at its own height keeps the root level; the child may tilt.
    gameObject().lookAt(glm::vec3(at.x, position().y, at.z));
  } else {
    gameObject().lookAt(at);
  }
}
