/*
 * Answers only colliders tagged Player, and sets the shared base and riding flags before 刷新主角装备,
 * so the refresh runs with the new values.
 */
#include "units/基地区域.h"

#include "core/GameGlobal.h"
#include "platform/physics/Collider.h"

ENGINE_REGISTER(基地区域, engine::Component) {}

void 基地区域::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  GameGlobal::基地区域 = true;
  GameGlobal::骑马 = false;
  GameGlobal::刷新主角装备();
}

void 基地区域::onTriggerLeave(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  GameGlobal::基地区域 = false;
  GameGlobal::骑马 = GameGlobal::已生成马;
  GameGlobal::刷新主角装备();
}
