/*
 * Filters entries by the "Player" tag, then picks the tutorial step by exact name comparison,
 * keeping no state.
 */
#include "economy/新手资源.h"

#include "core/GameGlobal.h"
#include "platform/physics/Collider.h"

ENGINE_REGISTER(新手资源, engine::Component) {
  ENGINE_FIELDS(t, 资源名称);
}

void 新手资源::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  if (资源名称 == "新手金币")
    GameGlobal::新手引导下一步(0);
  else if (资源名称 == "新手食物")
    GameGlobal::新手引导下一步(3);
}
