#include "economy/建筑.h"

#include <algorithm>
#include <string>

#include "core/GameGlobal.h"
#include "economy/等级控制.h"
#include "economy/组件显示.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "units/GameGlobalUnits.h"

ENGINE_REGISTER(建筑, engine::Component) {
  ENGINE_FIELDS(t, _建筑类型, 当前等级, 最大等级, 等级列表, 启动删除的节点, 生成士兵名称,
                金币总消耗, 拆除控制);
}

namespace {
std::vector<engine::Ref<建筑>>& 列表() {
  static std::vector<engine::Ref<建筑>> list;
  return list;
}

// The list belongs to the scene: the reset before the next stage empties it.
const engine::ScopedConnection 清空列表 = GameGlobal::清空注册表.connect([] { 列表().clear(); });

/// The level control of a level node; a node without one is reported and skipped, so one
/// bad node costs only its own level.
等级控制* 节点控制(const engine::Ref<engine::GameObject>& node, const 建筑& b) {
  engine::GameObject* o = node.get();
  if (!o) return nullptr;
  auto* control = o->getComponent<等级控制>();
  if (!control)
    engine::Log::error(b.gameObject().path() + ": 等级节点 " + o->name + " 缺少等级控制");
  return control;
}
}  // namespace

const std::vector<engine::Ref<建筑>>& 建筑::建筑列表() {
  return 列表();
}

void 建筑::onCreate() {
  if (_建筑类型 == 建筑类型::主城) 当前等级 = GameGlobal::主城等级;
  if (engine::GameObject* node = 启动删除的节点.get()) engine::World::get().destroy(node);
  列表().push_back(this);
  for (const auto& node : 等级列表) 显示节点(node, false);
  if (当前等级 < 0 || 当前等级 >= static_cast<int>(等级列表.size())) {
    engine::Log::error(gameObject().path() + ": 没有第 " + std::to_string(当前等级) + " 级的节点");
    return;
  }
  const engine::Ref<engine::GameObject>& shown = 等级列表[static_cast<std::size_t>(当前等级)];
  显示节点(shown, true);
  // A building that starts above level 0 (laid out so, or a main city carried over from
  // the last scene) would otherwise stand as an unseen obstacle: it gets its level's model.
  if (当前等级 > 0) {
    if (等级控制* control = 节点控制(shown, *this)) control->建造();
  }
}

void 建筑::onDestroy() {
  std::erase_if(列表(), [this](const engine::Ref<建筑>& b) { return !b || b.get() == this; });
}

void 建筑::升级触发() {
  const char* kind = engine::enumName(_建筑类型);
  engine::Log::info(std::string(kind ? kind : "NullType") + " 当前等级 " +
                    std::to_string(当前等级));
  switch (_建筑类型) {
    case 建筑类型::主城:
      GameGlobal::主城等级 = 当前等级;
      GameGlobalUnits::刷新主角装备();
      // A missing effect is reported by the asset store with its path; the level stands.
      if (当前等级 >= 2) {
        engine::SceneLoader::instantiate("Prefab/Effect/主基地升级" + std::to_string(当前等级));
      }
      break;
    case 建筑类型::商队:
      商队升级.emit(*this);
      break;
    case 建筑类型::武器库:
      GameGlobal::武器库等级 = 当前等级;
      武器库升级.emit();
      GameGlobalUnits::刷新主角装备();
      break;
    case 建筑类型::马厩:
      GameGlobal::马厩等级 = 当前等级;
      GameGlobalUnits::刷新主角装备();
      break;
    default:
      break;
  }
}

void 建筑::拆除() {
  当前等级 = 0;
  std::vector<engine::Ref<等级控制>> controls;
  for (const auto& node : 等级列表) {
    if (等级控制* control = 节点控制(node, *this)) {
      control->拆除当前建筑();
      controls.emplace_back(control);
    }
    显示节点(node, false);
  }
  if (!等级列表.empty()) 显示节点(等级列表.front(), true);
  // An infantry barracks is named by its general, who must be chosen again. Other kinds
  // take their spawn name from the scene, and their models and soldiers keep needing it.
  if (_建筑类型 == 建筑类型::步兵兵营) 生成士兵名称.clear();
  if (engine::Component* trigger = 拆除控制.get()) {
    // The demolition trigger is a kind of its own that answers "拆除" with the refund.
    if (const auto* refund = trigger->type().receiver("拆除")) (*refund)(*trigger, 金币总消耗);
    trigger->gameObject().setActive(false);
  }
  金币总消耗 = 0;
  for (const auto& control : controls) {
    if (control) control->刷新数据();
  }
}
