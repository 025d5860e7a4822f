#include "units/血条.h"

#include "platform/log/Log.h"
#include "units/士兵.h"

ENGINE_REGISTER(血条, engine::Component) {
  ENGINE_FIELDS(t, target);
  t.computed("_mainView", [](const 血条& b) { return b._mainView; });
  t.computed("进度条", [](const 血条& b) { return b.进度条; });
}

void 血条::onStart() {
  _mainView = getComponent<WorldProgressBar>();
  进度条 = _mainView;
  if (!进度条) engine::Log::error(gameObject().path() + ": 血条没有进度条");
}

void 血条::onUpdate() {
  士兵* unit = target.get();
  WorldProgressBar* bar = 进度条.get();
  if (!unit || !bar) return;
  // A fallen unit shows no bar; a revived one shows it again, full.
  bar->setShown(unit->生命值 > 0);
  bar->setValue(显示值(*unit));
  bar->setMax(最大值(*unit));
}
