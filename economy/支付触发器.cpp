#include "economy/支付触发器.h"

#include "platform/physics/Collider.h"

ENGINE_REGISTER(支付触发器, engine::Component) {
  // Registered on the base, so every payment trigger answers the name with its own drain.
  t.callable("吸取资源", &支付触发器::吸取资源);
  ENGINE_FIELDS(t, target);
}

namespace {
/// The unit of a body tagged "Player": on the collider's object or the nearest above it.
士兵* 玩家单位(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return nullptr;
  for (engine::GameObject* o = &other.gameObject(); o; o = o->parent()) {
    if (士兵* unit = 士兵::of(o)) return unit;
  }
  return nullptr;
}
}  // namespace

void 支付触发器::onStart() {
  invokeRepeating("吸取资源", 0, 0.1);
}

void 支付触发器::onTriggerEnter(engine::Collider& other) {
  if (士兵* unit = 玩家单位(other)) {
    玩家在内_ = true;
    玩家进入(*unit);
  }
}

void 支付触发器::onTriggerLeave(engine::Collider& other) {
  if (玩家单位(other)) {
    玩家在内_ = false;
    玩家离开();
  }
}

void 支付触发器::onDisable() {
  if (!玩家在内_) return;
  玩家在内_ = false;
  玩家离开();
}

bool 支付触发器::收取一个(int 士兵::*资源, int& 存量) {
  士兵* carrier = target.get();
  if (!carrier || carrier->*资源 < 1) return false;
  carrier->*资源 -= 1;
  carrier->刷新数据();
  存量 += 1;
  return true;
}

bool 支付触发器::交付一个(int 士兵::*资源, int 上限, int& 存量) {
  士兵* carrier = target.get();
  if (!carrier || 存量 < 1 || carrier->*资源 >= 上限) return false;
  存量 -= 1;
  carrier->*资源 += 1;
  carrier->刷新数据();
  return true;
}
