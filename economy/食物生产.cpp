#include "economy/食物生产.h"

#include "core/显示.h"
#include "economy/建筑.h"
#include "economy/资源进度条.h"
#include "economy/食物存储触发器.h"
#include "platform/ui/GProgressBar.h"

食物生产::步骤 食物生产::跟随建筑(const 建筑& building, 资源进度条* bar, 食物存储触发器* trigger,
                                  int 存储上限) {
  if (building.当前等级 == 0) {
    // Once per stretch at level 0: the bar has drawn its first frame and is hidden here
    // until the building is built.
    if (!显示中(bar) || !bar->进度条) return 步骤::未建;
    设置(*bar, trigger, 存储上限);
    显示(bar, false);
    显示(trigger, false);
    return 步骤::刚隐藏;
  }
  // A building laid out as built never passes level 0, yet its store needs its cap.
  bool justSet = !已设置_ && bar && bar->进度条;
  if (justSet) 设置(*bar, trigger, 存储上限);
  if (bar && !显示中(bar)) {
    显示(bar, true);
    显示(trigger, true);
  }
  return justSet ? 步骤::刚设置 : 步骤::已建;
}

void 食物生产::设置(资源进度条& bar, 食物存储触发器* trigger, int 存储上限) {
  int stored = trigger ? trigger->食物 : 0;
  if (trigger) trigger->最大值 = 存储上限;
  bar.进度条->setMax(存储上限);
  bar.进度条->setValue(stored);
  bar.设置文本(stored);
  已设置_ = true;
}
