/*
 * Food enters while the store is below its cap and leaves through 取出; both paths refresh the bar.
 */
#include "economy/食物存储触发器.h"

#include "economy/资源进度条.h"
#include "platform/ui/GProgressBar.h"

ENGINE_REGISTER(食物存储触发器, 支付触发器) {
  ENGINE_FIELDS(t, 食物, 最大值);
}

void 食物存储触发器::吸取资源() {
  if (食物 >= 最大值) return;
  if (收取一个(&士兵::食物, 食物)) 显示存量();
}

// The stock is not checked here, so the caller must do it first.
void 食物存储触发器::取出(int 数量) {
  食物 -= 数量;
  显示存量();
}

void 食物存储触发器::显示存量() {
  资源进度条* bar = 存储进度条();
  if (!bar || !bar->进度条) return;
  bar->进度条->setValue(食物);
  bar->设置文本(食物);
}
