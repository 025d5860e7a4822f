/*
 * Lends the base zone a pointer straight into the building's store, or null without a building.
 */
#include "workers/商队建筑收货区.h"

#include "workers/商队建筑.h"

ENGINE_REGISTER(商队建筑收货区, 食物收货区) {
  ENGINE_FIELDS(t, _商队建筑);
}

int* 商队建筑收货区::存量() const {
  商队建筑* building = _商队建筑.get();
  return building ? &building->当前存在食物数 : nullptr;
}
