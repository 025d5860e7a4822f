/*
 * Trigger callbacks set and clear the target, and the frame update turns its presence into capture
 * time, gated first by the shared enemy list and then by the captured flag. Reaching the limit
 * runs the capture, which ends in one signal on each path, carrying the unlocked general or
 * NullType.
 */
#include "units/敌方兵营.h"

#include "core/GameGlobal.h"
#include "platform/assets/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Time.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/UIPanel.h"
#include "units/UnitSignals.h"
#include "units/士兵.h"

ENGINE_REGISTER(敌方兵营, engine::Component) {
  ENGINE_FIELDS(t, 绑定的士兵父节点, _资源进度条, 占领时间, 占领后创建的资源, 解锁的武将ID, 已占领);
  t.computed("target", [](const 敌方兵营& b) { return b.target; });
  t.computed("time", [](const 敌方兵营& b) { return b.time; });
}

void 敌方兵营::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  target = 士兵::of(&other.gameObject());
}

void 敌方兵营::onTriggerLeave(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  target.reset();
}

void 敌方兵营::onUpdate() {
  engine::ui::UIPanel* panel = _资源进度条.get();
  engine::GameObject* barObject = panel ? &panel->gameObject() : nullptr;
  auto* bar = panel ? dynamic_cast<engine::ui::GProgressBar*>(panel->ui()) : nullptr;
  if (barObject && barObject->activeSelf() && bar) {
    bar->setMax(占领时间);
    bar->setValue(time);
  }
  // Any entry blocks, even one whose unit is gone: the battle check removes a beaten camp's
  // entries, and a revived enemy anywhere must stop every capture.
  if (!GameGlobal::敌人列表.empty()) {
    if (barObject) barObject->setActive(false);
    return;
  }
  if (已占领) return;
  // With nobody inside, a panel shown here gets its maximum and value on the next frame's pass
  // above.
  if (barObject && !barObject->activeSelf()) barObject->setActive(true);
  if (!target) return;
  time += engine::Time::deltaTime();
  if (bar) bar->setValue(time);
  // At the default 5, a time of 4.99 plus a 0.02 frame captures at once.
  if (time >= 占领时间) 占领();
}

void 敌方兵营::占领() {
  // Later frames stop at this flag, so the reward is not made again.
  已占领 = true;
  target.reset();
  if (engine::ui::UIPanel* panel = _资源进度条.get()) panel->gameObject().setActive(false);
  if (占领后创建的资源.empty()) {
    UnitSignals::兵营占领.emit(武将::NullType);
    return;
  }
  engine::SceneLoader::instantiate(占领后创建的资源.path);
  if (解锁的武将ID == 武将::NullType) {
    UnitSignals::兵营占领.emit(武将::NullType);
    return;
  }
  PlayerData& record = GameGlobal::当前角色;
  record.上一关击败武将 = 解锁的武将ID;
  record.待解锁武将列表.push_back(解锁的武将ID);
  // Saving after both changes and before the signal lets receivers find the general already
  // recorded.
  GameGlobal::Save();
  UnitSignals::兵营占领.emit(解锁的武将ID);
}
