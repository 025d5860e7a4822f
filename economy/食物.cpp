/*
 * Each frame hands the shared pickup code the soldier field, cap and backpack template for food.
 */
#include "economy/食物.h"

#include "core/GameGlobal.h"
#include "economy/拾取.h"

ENGINE_REGISTER(食物, engine::Component) {
  ENGINE_FIELDS(t, 数值);
  t.computed("target", [](const 食物& f) { return f.target; });
}

void 食物::onUpdate() {
  拾取::收集(*this, 数值, target, {&士兵::食物, GameGlobal::食物最大值, &Hero::食物背包模板});
}
