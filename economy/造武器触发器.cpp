/*
 * Looks up the forge on the parent once, at start, and supplies its bar to the inherited store
 * code, or null without a forge.
 */
#include "economy/造武器触发器.h"

#include "economy/资源进度条.h"
#include "economy/造武器控制.h"

ENGINE_REGISTER(造武器触发器, 食物存储触发器) {
  t.computed("_造武器控制", [](const 造武器触发器& c) { return c._造武器控制; });
}

void 造武器触发器::onStart() {
  if (engine::GameObject* parent = gameObject().parent()) {
    _造武器控制 = parent->getComponent<造武器控制>();
  }
  食物存储触发器::onStart();
}

资源进度条* 造武器触发器::存储进度条() const {
  const 造武器控制* forge = _造武器控制.get();
  return forge ? forge->_资源进度条.get() : nullptr;
}
