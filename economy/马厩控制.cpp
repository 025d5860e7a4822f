/*
 * Each frame shows or hides the stable's bar and trigger together, from the building's level and
 * the global mount flag; the bar's own active state tells whether a switch is due.
 */
#include "economy/马厩控制.h"

#include "core/GameGlobal.h"
#include "core/显示.h"
#include "economy/建筑.h"
#include "economy/所属建筑.h"
#include "economy/资源进度条.h"
#include "economy/马厩触发器.h"

ENGINE_REGISTER(马厩控制, engine::Component) {
  ENGINE_FIELDS(t, 当前值, 最大值, _资源进度条, _马厩触发器, _建筑);
}

建筑* 马厩控制::所属建筑() {
  return 父节点建筑(*this, _建筑);
}

bool 马厩控制::出售中() const {
  const 建筑* building = _建筑.get();
  const 资源进度条* bar = _资源进度条.get();
  return building && building->当前等级 != 0 && bar && bar->gameObject().activeSelf() &&
         bar->进度条;
}

void 马厩控制::onUpdate() {
  建筑* building = 所属建筑();
  资源进度条* bar = _资源进度条.get();
  if (!building || !bar) return;
  bool shown = bar->gameObject().activeSelf();
  if (building->当前等级 != 0) {
    if (GameGlobal::已生成马) {
      if (shown) {
        显示(bar, false);
        显示(_马厩触发器.get(), false);
      }
    } else if (!shown) {
      // Payment restarts from zero only when the hidden bar is shown, so gold paid while it stays
      // up is kept.
      当前值 = 0;
      显示(bar, true);
      显示(_马厩触发器.get(), true);
    }
  } else if (shown && bar->进度条) {
    显示(bar, false);
    显示(_马厩触发器.get(), false);
  }
}
