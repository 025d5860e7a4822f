/*
 * A filled cache is returned without comparing it to the parent, so a reference set beforehand
 * wins.
 */
#include "economy/所属建筑.h"

#include "economy/建筑.h"
#include "platform/scene/GameObject.h"

建筑* 父节点建筑(const engine::Component& piece, engine::Ref<建筑>& cache) {
  if (!cache) {
    if (engine::GameObject* parent = piece.gameObject().parent())
      cache = parent->getComponent<建筑>();
  }
  return cache.get();
}
