/*
 * Answers the base payment loop from the linked building; with none linked, it refuses workers,
 * completes nothing and offers no bar.
 */
#include "workers/资源建筑造工人触发器.h"

#include "economy/资源进度条.h"
#include "workers/资源建筑.h"

ENGINE_REGISTER(资源建筑造工人触发器, 造工人触发器) {
  ENGINE_FIELDS(t, _资源建筑);
}

bool 资源建筑造工人触发器::可造工人() const {
  const 资源建筑* building = _资源建筑.get();
  return building && building->可造工人();
}

void 资源建筑造工人触发器::完成() {
  if (资源建筑* building = _资源建筑.get()) building->生成工人();
}

资源进度条* 资源建筑造工人触发器::进度条() const {
  const 资源建筑* building = _资源建筑.get();
  return building ? building->_资源进度条.get() : nullptr;
}
