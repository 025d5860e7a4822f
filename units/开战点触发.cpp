/*
 * Emits the show and hide signals for the battle button as the player's collider enters and
 * leaves.
 */
#include "units/开战点触发.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "units/UnitSignals.h"
#include "units/造兵来源.h"

ENGINE_REGISTER(开战点触发, engine::Component) {}

void 开战点触发::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  auto productions = engine::World::get().findObjectsOfType<造兵来源>();
  // One production with a count of 1 is enough; with none, entry emits nothing, though leaving
  // still emits the close signal.
  if (std::any_of(productions.begin(), productions.end(),
                  [](const 造兵来源* p) { return p->存在士兵数() >= 1; }))
    UnitSignals::开战显示.emit();
}

void 开战点触发::onTriggerLeave(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  UnitSignals::开战关闭.emit();
}
