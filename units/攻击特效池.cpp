#include "units/攻击特效池.h"

#include <algorithm>
#include <cmath>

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

namespace {
/// A flash is seen for its life and the frame before its count starts; this much covers a
/// long frame.
constexpr float 一帧余量 = 0.1f;
/// However fast a unit swings, no more copies than this wait under one node.
constexpr int 最多备用 = 4;

/// A new copy under the node at its local origin, not yet shown. Its timed removal has not
/// started (that waits for the copy's first frame), so it can be swapped for the hiding
/// without the copy ever being destroyed.
engine::GameObject* 新副本(engine::GameObject& node, const std::string& templatePath) {
  engine::GameObject* copy = engine::SceneLoader::instantiate(templatePath, &node);
  if (!copy) return nullptr;
  copy->setLocalPosition(glm::vec3(0.0f));
  if (auto* timed = copy->getComponent<TimeObj1>()) {
    auto* kept = copy->addComponent<回收特效>();
    kept->寿命 = timed->销毁时间;
    kept->模板 = templatePath;
    engine::World::get().destroy(timed);
  }
  return copy;
}

回收特效* 同模板(engine::GameObject& child, const std::string& templatePath) {
  if (child.destroying()) return nullptr;
  auto* kept = child.getComponent<回收特效>();
  return kept && kept->模板 == templatePath ? kept : nullptr;
}
}  // namespace

engine::GameObject* 显示(engine::GameObject& node, const std::string& templatePath) {
  for (engine::GameObject* child : node.children()) {
    if (child->activeSelf()) continue;
    回收特效* kept = 同模板(*child, templatePath);
    if (!kept) continue;
    child->setLocalPosition(glm::vec3(0.0f));
    child->setActive(true);
    kept->显示();
    return child;
  }
  engine::GameObject* copy = 新副本(node, templatePath);
  if (!copy) return nullptr;
  if (auto* kept = copy->getComponent<回收特效>()) kept->显示();
  return copy;
}

void 备好(engine::GameObject& node, const std::string& templatePath, float 间隔) {
  int hidden = 0;
  float life = -1;
  for (engine::GameObject* child : node.children()) {
    回收特效* kept = 同模板(*child, templatePath);
    if (!kept) continue;
    life = kept->寿命;
    hidden += !child->activeSelf();
  }
  auto wanted = [&] {
    if (life < 0) return 1;
    if (!(间隔 > 0)) return 最多备用;
    float overlap = std::ceil((life + 一帧余量) / 间隔);
    return static_cast<int>(std::clamp(overlap, 1.0f, static_cast<float>(最多备用)));
  };
  while (hidden < wanted()) {
    engine::GameObject* copy = 新副本(node, templatePath);
    if (!copy) return;
    auto* kept = copy->getComponent<回收特效>();
    if (!kept) {
      // Not a flash that hides itself: a copy of it is made at each swing, as before.
      engine::World::get().destroy(copy);
      return;
    }
    copy->setActive(false);
    life = kept->寿命;
    ++hidden;
  }
}

}  // namespace 攻击特效池
