/*
 * Moves units between the hero and the shared store count, and copies count and capacity to the
 * bar each frame.
 */
#include "economy/仓库触发器.h"

#include "core/GameGlobal.h"
#include "economy/仓库控制.h"
#include "economy/资源进度条.h"
#include "platform/ui/GProgressBar.h"

ENGINE_REGISTER(仓库触发器, 支付触发器) {
  ENGINE_FIELDS(t, _仓库控制, _仓库控制类型);
}

void 仓库触发器::onUpdate() {
  仓库控制* control = _仓库控制.get();
  if (!control || !control->使用中()) return;
  // 使用中() has already checked that the bar and its 进度条 exist, so neither is tested again.
  资源进度条* bar = control->_资源进度条1.get();
  bar->进度条->setMax(control->最大值());
  bar->进度条->setValue(control->当前值);
  bar->设置文本(control->当前值);
}

void 仓库触发器::吸取资源() {
  仓库控制* control = _仓库控制.get();
  if (!control || !target) return;
  int& store = control->当前值;
  switch (_仓库控制类型) {
    case 仓库控制类型::进金币:
      // With a capacity of 30, a store of 29 still takes a unit and one of 30 takes none.
      if (store < control->最大值()) 收取一个(&士兵::金币, store);
      break;
    case 仓库控制类型::进食物:
      if (store < control->最大值()) 收取一个(&士兵::食物, store);
      break;
    case 仓库控制类型::出金币:
      交付一个(&士兵::金币, GameGlobal::金币最大值, store);
      break;
    case 仓库控制类型::出食物:
      交付一个(&士兵::食物, GameGlobal::食物最大值, store);
      break;
    case 仓库控制类型::NullType:
      break;
  }
}
