/*
 * Looks up the production control on the parent at start, then supplies its bar to the inherited
 * store code; stepping in also advances an unfinished tutorial.
 */
#include "economy/造兵触发器.h"

#include "core/GameGlobal.h"
#include "economy/资源进度条.h"
#include "economy/造兵控制.h"

ENGINE_REGISTER(造兵触发器, 食物存储触发器) {
  t.computed("_造兵控制", [](const 造兵触发器& c) { return c._造兵控制; });
}

void 造兵触发器::onStart() {
  if (engine::GameObject* parent = gameObject().parent()) {
    _造兵控制 = parent->getComponent<造兵控制>();
  }
  食物存储触发器::onStart();
}

void 造兵触发器::玩家进入(士兵& 单位) {
  食物存储触发器::玩家进入(单位);
  if (!GameGlobal::当前角色.已完成新手引导) GameGlobal::新手引导下一步(4);
}

资源进度条* 造兵触发器::存储进度条() const {
  const 造兵控制* control = _造兵控制.get();
  return control ? control->_资源进度条.get() : nullptr;
}
