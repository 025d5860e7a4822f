/*
 * The trigger events keep a reference to the hero's unit while he is inside, and the update heals
 * through that reference. Both events change the global flags before asking for the equipment
 * refresh.
 */
#include "units/基地区域.h"

#include <algorithm>

#include "core/GameGlobal.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Time.h"
#include "units/GameGlobalUnits.h"

ENGINE_REGISTER(基地区域, engine::Component) {
  ENGINE_FIELDS(t, 每秒回血);
}

void 基地区域::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  主角_ = other.gameObject().getComponent<士兵>();
  GameGlobal::基地区域 = true;
  GameGlobal::骑马 = false;
  GameGlobalUnits::刷新主角装备();
}

void 基地区域::onTriggerLeave(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  主角_.reset();
  GameGlobal::基地区域 = false;
  GameGlobal::骑马 = GameGlobal::已生成马;
  GameGlobalUnits::刷新主角装备();
}

void 基地区域::onUpdate() {
  士兵* hero = 主角_.get();
  // A fallen hero is brought back by his own revival, not by the base.
  if (!hero || hero->生命值 <= 0 || hero->生命值 >= hero->最大生命值) return;
  // With a rate of 15, a 0.1 s frame adds 1.5, so 99 of 100 ends at 100.
  hero->生命值 = std::min(hero->最大生命值, hero->生命值 + 每秒回血 * engine::Time::deltaTime());
}
