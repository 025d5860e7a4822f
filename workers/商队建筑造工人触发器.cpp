/*
 * Answers the base spot from the linked building; without one it reports no room for a worker,
 * ignores completion and has no bar.
 */
#include "workers/商队建筑造工人触发器.h"

#include "economy/资源进度条.h"
#include "workers/商队建筑.h"

ENGINE_REGISTER(商队建筑造工人触发器, 造工人触发器) {
  ENGINE_FIELDS(t, _商队建筑);
}

bool 商队建筑造工人触发器::可造工人() const {
  const 商队建筑* building = _商队建筑.get();
  return building && building->可造工人();
}

void 商队建筑造工人触发器::完成() {
  if (商队建筑* building = _商队建筑.get()) building->生成工人();
}

资源进度条* 商队建筑造工人触发器::进度条() const {
  const 商队建筑* building = _商队建筑.get();
  return building ? building->_资源进度条.get() : nullptr;
}
