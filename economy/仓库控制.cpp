/*
 * Matches the visibility of the bar, the display node and both triggers to the building's level
 * each frame, taking the first bar's active state as the record of what is shown. Capacity is
 * asked of the parent's table, and hiding the pieces leaves 当前值 untouched.
 */
#include "economy/仓库控制.h"

#include "core/显示.h"
#include "economy/仓库数据.h"
#include "economy/仓库触发器.h"
#include "economy/建筑.h"
#include "economy/所属建筑.h"
#include "economy/资源进度条.h"
#include "platform/log/Log.h"

ENGINE_REGISTER(仓库控制, engine::Component) {
  ENGINE_FIELDS(t, 当前值, _资源进度条1, _仓库触发器1, _资源进度条2, _仓库触发器2, _建筑,
                _仓库数据);
  t.computed("最大值", [](const 仓库控制& c) { return c.最大值(); });
}

namespace {
template <class T>
engine::GameObject* 对象(const engine::Ref<T>& ref) {
  T* c = ref.get();
  return c ? &c->gameObject() : nullptr;
}
}  // namespace

void 仓库控制::onStart() {
  if (engine::GameObject* parent = gameObject().parent()) {
    _仓库数据 = parent->getComponent<仓库数据>();
  }
  if (!_仓库数据) engine::Log::error(gameObject().path() + ": 仓库控制的上级没有仓库数据");
}

建筑* 仓库控制::所属建筑() {
  return 父节点建筑(*this, _建筑);
}

int 仓库控制::最大值() const {
  仓库数据* data = _仓库数据.get();
  return data ? data->最大值() : 0;
}

// Does no lookup of its own: while _建筑 is unset this is false, even if the parent has a building.
bool 仓库控制::使用中() const {
  const 建筑* building = _建筑.get();
  const 资源进度条* bar = _资源进度条1.get();
  return building && building->当前等级 != 0 && bar && bar->gameObject().activeSelf() &&
         bar->进度条;
}

void 仓库控制::显示全部(bool shown) {
  显示(对象(_资源进度条1), shown);
  显示(对象(_仓库触发器1), shown);
  显示(_资源进度条2.get(), shown);
  显示(对象(_仓库触发器2), shown);
}

void 仓库控制::onUpdate() {
  建筑* building = 所属建筑();
  资源进度条* bar = _资源进度条1.get();
  if (!building || !bar) return;
  const bool shown = bar->gameObject().activeSelf();
  if (building->当前等级 != 0) {
    // Acts only on the change: going from level 0 to 1 switches the pieces on once, and later
    // frames find the bar active.
    if (!shown) 显示全部(true);
  } else if (shown && bar->进度条) {
    // Waiting for the bar's first frame keeps the bar alive long enough to set itself up,
    // which is why the scene shows everything at first.
    显示全部(false);
  }
}
