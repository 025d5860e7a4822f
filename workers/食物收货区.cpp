/*
 * Moves one food unit per call, or nothing when 存量 returns null.
 */
#include "workers/食物收货区.h"

#include "core/GameGlobal.h"

ENGINE_REGISTER(食物收货区, 支付触发器) {}

void 食物收货区::吸取资源() {
  if (int* store = 存量()) 交付一个(&士兵::食物, GameGlobal::食物最大值, *store);
}
