/*
 * Harvests the node when an object tagged Player enters its trigger. 采集 runs the aftermath, which
 * switches the trigger off and may schedule removal or regrowth, then scatters the drops. 刷新数据
 * reaches the same aftermath, without drops, once 采集数值 is 0 or less. 采集 does not test whether the
 * trigger is enabled, so a direct caller has to.
 */
#include "economy/野外采集资源.h"

#include <vector>

#include "core/显示.h"
#include "economy/金钱.h"
#include "economy/食物.h"
#include "platform/assets/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Random.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

using engine::GameObject;

ENGINE_REGISTER(野外采集资源, engine::Component) {
  ENGINE_FIELDS(t, 原始模型, 采集后显示模型, _掉落类型, 采集数值, 掉落资源, 是否采集后销毁,
                延迟销毁时间, 是否采可再生, 延迟再生时间, 工人采集点, Y偏移量, 远程采集节点,
                小地图节点);
  // 采集后处理 passes these names to invoke as strings, so they have to be renamed together.
  t.callable("销毁", &野外采集资源::销毁);
  t.callable("资源再生", &野外采集资源::资源再生);
}

namespace {
constexpr float 抛起高度 = 3.0f;  ///< world units above the node that a drop's path passes
constexpr float 掉落时间 = 0.5f;  ///< seconds along the path
constexpr int 路径采样 = 10;

void 通知远程节点(const engine::Ref<GameObject>& node, const char* message) {
  if (GameObject* o = node.get()) o->sendMessageUpwards(message);
}
}  // namespace

void 野外采集资源::onCreate() {
  设置外观(true);
}

void 野外采集资源::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  采集();
}

void 野外采集资源::刷新数据() {
  if (采集数值 <= 0) 采集后处理();
}

void 野外采集资源::采集() {
  采集后处理();
  掉落处理();
}

void 野外采集资源::采集后处理() {
  if (auto* box = 触发器()) box->setEnabled(false);
  设置外观(false);
  // With neither flag set the node stays spent, and its remote node and minimap marker are left as
  // they were.
  if (!是否采集后销毁 && !是否采可再生) return;
  通知远程节点(远程采集节点, "隐藏节点");
  显示(小地图节点, false);
  // Removal wins over regrowth: a node meant to go never comes back.
  if (是否采集后销毁)
    invoke("销毁", 延迟销毁时间);
  else
    invoke("资源再生", 延迟再生时间);
}

void 野外采集资源::掉落处理() {
  if (掉落资源.empty()) return;
  // With 采集数值 at 5, 只掉一个 drops one pickup worth 5 and 按数值掉 drops five worth 1.
  switch (_掉落类型) {
    case 掉落类型::只掉一个:
      掉落一个(采集数值);
      break;
    case 掉落类型::按数值掉:
      for (int i = 0; i < 采集数值; ++i) 掉落一个(1);
      break;
    case 掉落类型::NullType:
      break;
  }
}

void 野外采集资源::掉落一个(int 数量) {
  GameObject* copy = engine::SceneLoader::instantiate(掉落资源.path);
  if (!copy) return;
  glm::vec3 from = position();
  copy->setPosition(from);
  // From height 1 the path passes through 4 and ends at 1 plus Y偏移量. A failed copy has returned by
  // now, so it uses no random draws.
  std::vector<glm::vec3> path{from, from + glm::vec3(0, 抛起高度, 0),
                              随机位置() + glm::vec3(0, Y偏移量, 0)};
  if (auto* gold = copy->getComponent<金钱>()) gold->数值 = 数量;
  if (auto* food = copy->getComponent<食物>()) food->数值 = 数量;
  engine::Tween::path(*copy, std::move(path), 掉落时间, 路径采样);
}

glm::vec3 野外采集资源::随机位置() const {
  // The draw order (x sign, x distance, z sign, z distance) keeps seeded runs repeatable.
  int xNegative = engine::Random::range(0, 2);
  float x = engine::Random::range(1.0f, 3.0f);
  int zNegative = engine::Random::range(0, 2);
  float z = engine::Random::range(1.0f, 3.0f);
  // At (10, 0, 10), draws of 1, 2.5, 0 and 1.5 give (7.5, 0, 11.5).
  return position() + glm::vec3(xNegative == 1 ? -x : x, 0, zNegative == 1 ? -z : z);
}

void 野外采集资源::销毁() {
  engine::World::get().destroy(&gameObject());
}

// The hero's harvest does not lower 采集数值, so a node regrown after it has the same amount to drop
// again.
void 野外采集资源::资源再生() {
  if (auto* box = 触发器()) box->setEnabled(true);
  设置外观(true);
  通知远程节点(远程采集节点, "显示节点");
  显示(小地图节点, true);
}

void 野外采集资源::设置外观(bool 站立) {
  显示(原始模型, 站立);
  显示(采集后显示模型, !站立);
}

engine::BoxCollider* 野外采集资源::触发器() const {
  return getComponent<engine::BoxCollider>();
}
