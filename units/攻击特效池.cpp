#include "units/攻击特效池.h"

#include "input/TimeObj1.h"
#include "platform/assets/SceneLoader.h"
#include "platform/scene/World.h"

ENGINE_REGISTER(回收特效, engine::Component) {
  ENGINE_FIELDS(t, 寿命, 模板);
  t.callable("收起", &回收特效::收起);
}

void 回收特效::显示() {
  invoke("收起", 寿命);
}

void 回收特效::收起() {
  gameObject().setActive(false);
}

namespace 攻击特效池 {

engine::GameObject* 显示(engine::GameObject& node, const std::string& templatePath) {
  for (engine::GameObject* child : node.children()) {
    if (child->activeSelf() || child->destroying()) continue;
    auto* kept = child->getComponent<回收特效>();
    if (!kept || kept->模板 != templatePath) continue;
    child->localPosition = glm::vec3(0.0f);
    child->setActive(true);
    kept->显示();
    return child;
  }
  engine::GameObject* copy = engine::SceneLoader::instantiate(templatePath, &node);
  if (!copy) return nullptr;
  copy->localPosition = glm::vec3(0.0f);
  // The timed removal has not started yet (that waits for the copy's first frame), so
  // it can be swapped for the hiding without the copy ever being destroyed.
  if (auto* timed = copy->getComponent<TimeObj1>()) {
    auto* kept = copy->addComponent<回收特效>();
    kept->寿命 = timed->销毁时间;
    kept->模板 = templatePath;
    kept->显示();
    engine::World::get().destroy(timed);
  }
  return copy;
}

}  // namespace 攻击特效池
