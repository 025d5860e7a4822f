/*
 * Turns a Player-tagged collider entering the zone into a call of 占领 on its building.
 */
#include "workers/资源建筑占领区.h"

#include "platform/physics/Collider.h"
#include "workers/资源建筑.h"

ENGINE_REGISTER(资源建筑占领区, engine::Component) {
  ENGINE_FIELDS(t, _资源建筑);
}

void 资源建筑占领区::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  if (!_资源建筑) {
    // Stops at the first match, which is kept for later entries.
    for (engine::GameObject* o = gameObject().parent(); o && !_资源建筑; o = o->parent())
      _资源建筑 = o->getComponent<资源建筑>();
  }
  if (资源建筑* building = _资源建筑.get()) building->占领();
}
