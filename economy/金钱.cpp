#include "economy/金钱.h"

#include "core/GameGlobal.h"
#include "economy/拾取.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

ENGINE_REGISTER(金钱, engine::Component) {
  ENGINE_FIELDS(t, 数值);
  t.computed("target", [](const 金钱& m) { return m.target; });
  t.callable("创建", &金钱::创建);
}

void 金钱::onUpdate() {
  if (数值 <= 0) return;
  拾取::收集(*this, 数值, target, {&士兵::金币, GameGlobal::金币最大值, &Hero::金币背包模板});
}

void 金钱::创建() {
  // The pickup moves itself rather than a copy of itself: the engine copies templates, not
  // live objects, and whoever holds this pickup keeps a valid handle.
  engine::GameObject& self = gameObject();
  glm::vec3 at = self.position();
  engine::GameObject* scene = engine::World::get().find("场景");
  if (!scene)
    engine::Log::error("金钱.创建: no object named 场景; the gold stays at the scene root");
  self.setParent(scene, false);
  self.setLocalScale(glm::vec3(1.0f));
  self.setPosition(at);
}
