#include "economy/建筑触发器.h"

#include "economy/EconomySignals.h"
#include "economy/建筑.h"
#include "economy/当前建筑.h"
#include "economy/等级控制.h"
#include "economy/资源进度条.h"
#include "platform/ui/GProgressBar.h"

ENGINE_REGISTER(建筑触发器, 支付触发器) {
  ENGINE_FIELDS(t, 金币, 食物, 最大值, 吸金币, 吸食物, _等级控制);
}

void 建筑触发器::onStart() {
  控制();
  支付触发器::onStart();
}

等级控制* 建筑触发器::控制() {
  if (!_等级控制) {
    if (engine::GameObject* parent = gameObject().parent()) {
      _等级控制 = parent->getComponent<等级控制>();
    }
  }
  return _等级控制.get();
}

建筑* 建筑触发器::所属建筑() {
  等级控制* control = 控制();
  return control ? control->所属建筑() : nullptr;
}

void 建筑触发器::吸取资源() {
  if (!target) return;
  if (吸金币) 吸取(&士兵::金币, 金币, 吸金币, true);
  // A level just paid in gold has let its carrier go; it must not complete a second time
  // on a food count left open.
  if (吸食物 && target) 吸取(&士兵::食物, 食物, 吸食物, false);
}

void 建筑触发器::吸取(int 士兵::*资源, int& 已付, bool& 开放, bool 计入总消耗) {
  等级控制* control = 控制();
  资源进度条* bar = control ? control->_资源进度条.get() : nullptr;
  if (target && 已付 < 最大值 && (*target).*资源 >= 1) {
    EconomySignals::播放音效.emit(界面音效::拾取交付货币);
    收取一个(资源, 已付);
    if (bar && bar->进度条) {
      bar->进度条->setValue(bar->进度条->value() + 1);
      bar->设置文本(static_cast<int>(bar->进度条->max()) - static_cast<int>(bar->进度条->value()));
    }
  }
  if (已付 < 最大值) return;
  if (计入总消耗) {
    if (建筑* b = 所属建筑()) b->金币总消耗 += 最大值;
  }
  if (control) control->升级();
  已付 = 0;
  开放 = false;
  target.reset();
}

void 建筑触发器::玩家进入(士兵& 单位) {
  建筑* b = 所属建筑();
  if (b && b->_建筑类型 == 建筑类型::步兵兵营 && b->生成士兵名称.empty()) {
    // The soldiers need a general's name first: the spot opens the selection and takes
    // nothing until the hero steps in again with a general chosen.
    当前建筑::当前兵营 = b;
    当前建筑::当前建筑触发器 = this;
    EconomySignals::显示选武将界面.emit();
    return;
  }
  target = &单位;
}

void 建筑触发器::玩家离开() {
  建筑* b = 所属建筑();
  if (b && b->_建筑类型 == 建筑类型::步兵兵营) {
    当前建筑::当前兵营.reset();
    EconomySignals::隐藏选武将界面.emit();
    当前建筑::当前建筑触发器.reset();
  }
  target.reset();
}
