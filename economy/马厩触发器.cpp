/*
 * Copies price and payment onto the bar every frame of a sale, and takes gold into the control's
 * 当前值 until the price is met, which marks the mount as ready.
 */
#include "economy/马厩触发器.h"

#include "core/GameGlobal.h"
#include "economy/资源进度条.h"
#include "economy/马厩控制.h"
#include "platform/ui/GProgressBar.h"

ENGINE_REGISTER(马厩触发器, 支付触发器) {
  ENGINE_FIELDS(t, _马厩控制);
}

void 马厩触发器::onUpdate() {
  马厩控制* control = _马厩控制.get();
  if (!control || !control->出售中()) return;
  资源进度条* bar = control->_资源进度条.get();
  // 出售中 has already established that the bar and its 进度条 exist.
  bar->进度条->setMax(control->最大值);
  bar->进度条->setValue(control->当前值);
  bar->设置文本(control->当前值);
}

void 马厩触发器::吸取资源() {
  马厩控制* control = _马厩控制.get();
  if (!control || control->当前值 >= control->最大值) return;
  if (!收取一个(&士兵::金币, control->当前值)) return;
  if (control->当前值 >= control->最大值) GameGlobal::已生成马 = true;
}
