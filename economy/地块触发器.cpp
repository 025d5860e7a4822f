#include "economy/地块触发器.h"

#include "economy/地块.h"
#include "economy/地块控制.h"
#include "platform/log/Log.h"

ENGINE_REGISTER(地块触发器, 支付触发器) {
  ENGINE_FIELDS(t, _地块控制);
}

void 地块触发器::onStart() {
  if (engine::GameObject* parent = gameObject().parent()) {
    _地块控制 = parent->getComponent<地块控制>();
  }
  if (!_地块控制) engine::Log::error(gameObject().path() + ": 地块触发器的父节点没有地块控制");
  支付触发器::onStart();
}

void 地块触发器::吸取资源() {
  if (!target) return;
  地块控制* point = _地块控制.get();
  地块* plot = point ? point->_地块.get() : nullptr;
  // An open plot is not for sale whatever price its data still carries: gold paid into
  // it would buy nothing.
  if (!plot || plot->默认开启 || point->锁定()) return;
  if (plot->金币需求 >= 1) {
    int paid = 0;
    if (收取一个(&士兵::金币, paid)) plot->金币需求 -= paid;
  }
  if (plot->金币需求 <= 0) plot->地块开启();
}
