/*
 * Switches the effect node off at start, if one is set.
 */
#include "siege/通关触发.h"

ENGINE_REGISTER(通关触发, engine::Component) {
  ENGINE_FIELDS(t, 特效节点, 触发关卡);
}

void 通关触发::onStart() {
  if (engine::GameObject* effect = 特效节点.get()) effect->setActive(false);
}
