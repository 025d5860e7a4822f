#include "workers/造工人触发器.h"

#include "economy/资源进度条.h"
#include "platform/ui/GProgressBar.h"

ENGINE_REGISTER(造工人触发器, 支付触发器) {
  ENGINE_FIELDS(t, 食物, 最大值);
}

void 造工人触发器::吸取资源() {
  if (!target) return;
  if (!可造工人()) {
    target.reset();
    return;
  }
  if (食物 < 最大值 && 收取一个(&士兵::食物, 食物)) 显示进度();
  // Tested apart from the payment, so a price lowered to the amount already paid completes without
  // taking another unit.
  if (食物 < 最大值) return;
  完成();
  食物 = 0;
  显示进度();
}

void 造工人触发器::显示进度() {
  资源进度条* bar = 进度条();
  if (bar && bar->进度条) bar->进度条->setValue(食物);
}
