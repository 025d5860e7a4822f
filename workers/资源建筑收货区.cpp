/*
 * Gives the base drain a pointer straight into the building's own food count, so handovers change
 * it directly.
 */
#include "workers/资源建筑收货区.h"

#include "workers/资源建筑.h"

ENGINE_REGISTER(资源建筑收货区, 食物收货区) {
  ENGINE_FIELDS(t, _资源建筑);
}

int* 资源建筑收货区::存量() const {
  资源建筑* building = _资源建筑.get();
  return building ? &building->当前存在食物数 : nullptr;
}
