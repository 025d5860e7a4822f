#include "siege/小关卡触发.h"

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "platform/assets/AssetStore.h"
#include "platform/input/Joystick.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "siege/SiegeSignals.h"
#include "units/GameGlobalUnits.h"
#include "units/Hero.h"
#include "units/友方人工智能.h"
#include "units/士兵.h"
#include "units/造兵来源.h"

using engine::GameObject;
using engine::Ref;

ENGINE_REGISTER(小关卡触发, engine::Component) {
  ENGINE_FIELDS(t, 特效节点, 马车节点, 每次隐藏列表, 间隔时间, 小关卡列表, 已通关, 通关跳转场景);
  t.computed("初始关卡索引", [](const 小关卡触发& g) { return g.初始关卡索引; });
  t.computed("可通关", [](const 小关卡触发& g) { return g.可通关(); });
  t.callable("检测通关", &小关卡触发::检测通关);
  t.callable("显示", &小关卡触发::显示);
}

namespace {
void 设置显示(const Ref<GameObject>& node, bool shown) {
  if (GameObject* o = node.get()) o->setActive(shown);
}

void 全部显示(const std::vector<Ref<GameObject>>& nodes, bool shown) {
  for (const auto& n : nodes) 设置显示(n, shown);
}

/// The thumb lets go and the stick stays off while the hero is away, so that he is not
/// steered, hidden, off his start point.
void 摇杆可用(bool usable) {
  GameInit* init = GameInit::Ptr.get();
  engine::Joystick* stick = init ? init->joystickCtrl.get() : nullptr;
  if (!stick) return;
  if (!usable) stick->release();
  stick->setEnabled(usable);
}

GameObject* 主角() {
  Hero* hero = Hero::Ptr.get();
  return hero ? &hero->gameObject() : nullptr;
}
}  // namespace

bool 小关卡触发::可通关() const {
  return GameGlobalUnits::怪物总数() <= 0 && GameGlobalUnits::敌方兵营全部占领();
}

bool 小关卡触发::最后一关() const {
  return 初始关卡索引 == static_cast<int>(小关卡列表.size()) - 1;
}

GameObject* 小关卡触发::当前关卡() const {
  if (初始关卡索引 < 0 || 初始关卡索引 >= static_cast<int>(小关卡列表.size())) return nullptr;
  return 小关卡列表[static_cast<std::size_t>(初始关卡索引)].get();
}

void 小关卡触发::onStart() {
  设置显示(特效节点, false);
  if (小关卡列表.empty()) {
    // Nothing to show and nothing to clear: the gate stays shut rather than count on.
    engine::Log::error(gameObject().path() +
                       ": 小关卡触发 has an empty 小关卡列表; the gate stays closed");
    return;
  }
  if (GameObject* stage = 当前关卡()) stage->setActive(true);
  invokeRepeating("检测通关", 0, 1);
}

void 小关卡触发::检测通关() {
  if (最后一关()) 已通关 = true;
  GameObject* effect = 特效节点.get();
  if (effect && !effect->activeSelf() && 可通关()) effect->setActive(true);
}

void 小关卡触发::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  if (小关卡列表.empty() || !可通关()) return;
  if (最后一关()) 已通关 = true;
  if (已通关)
    通关();
  else
    进入下一关();
}

void 小关卡触发::通关() {
  GameGlobal::当前角色.已完成新手引导 = true;
  GameGlobal::Save();
  GameGlobal::重置场景信息();
  // The record is safe and the state reset whatever the name says; a scene that is not
  // there keeps the player where he is rather than on an empty screen, and this scene's
  // HUD keeps its advert subscriptions, or a video would leave the game paused for good.
  if (通关跳转场景.empty() || !engine::AssetStore::locate("Scenes/" + 通关跳转场景)) {
    engine::Log::error(gameObject().path() + ": 通关跳转场景 \"" + 通关跳转场景 +
                       "\" is no scene; the player stays in this stage");
    return;
  }
  SiegeSignals::清空广告订阅.emit();
  SiegeSignals::场景通关.emit();
  engine::World::get().loadScene(通关跳转场景);
}

void 小关卡触发::进入下一关() {
  engine::World& world = engine::World::get();
  摇杆可用(false);
  if (GameObject* hero = 主角()) {
    hero->setActive(false);
    if (士兵* body = 士兵::of(hero)) body->回初始位置();
  }
  // Disbanded, not killed: no drops and no barracks count lowered, so the counts are set to 0
  // below by hand.
  for (友方人工智能* friendly : world.findObjectsOfType<友方人工智能>()) {
    world.destroy(&friendly->gameObject());
  }
  GameGlobal::敌人列表.clear();
  GameGlobal::友方列表.clear();
  for (造兵来源* production : world.findObjectsOfType<造兵来源>()) production->清空士兵数();
  全部显示(小关卡列表, false);
  全部显示(每次隐藏列表, false);
  设置显示(马车节点, true);
  invoke("显示", 间隔时间);
}

void 小关卡触发::显示() {
  全部显示(每次隐藏列表, true);
  ++初始关卡索引;
  if (GameObject* stage = 当前关卡()) stage->setActive(true);
  设置显示(特效节点, false);
  设置显示(马车节点, false);
  if (GameObject* hero = 主角()) hero->setActive(true);
  摇杆可用(true);
  SiegeSignals::新小关卡.emit(初始关卡索引 + 1);
}
