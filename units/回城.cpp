/*
 * Adds up frame time and shows it on the bar; at 回城秒数 it emits 停止回城, then sends "回城" to the object
 * tagged Player. With no progress bar at the panel's root the countdown still runs.
 */
#include "units/回城.h"

#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/UIPanel.h"
#include "units/UnitSignals.h"

ENGINE_REGISTER(回城, engine::Component) {
  ENGINE_FIELDS(t, 回城进度条, 回城秒数);
  t.computed("time", [](const 回城& r) { return r.time; });
}

namespace {
engine::ui::GProgressBar* 进度条(const engine::Ref<engine::ui::UIPanel>& panel) {
  engine::ui::UIPanel* p = panel.get();
  return p ? dynamic_cast<engine::ui::GProgressBar*>(p->ui()) : nullptr;
}
}  // namespace

void 回城::onStart() {
  if (auto* bar = 进度条(回城进度条)) {
    bar->setMax(回城秒数);
    bar->setValue(0);
  }
}

void 回城::onUpdate() {
  time += engine::Time::deltaTime();
  auto* bar = 进度条(回城进度条);
  if (bar) bar->setValue(time);
  if (time < 回城秒数) return;
  UnitSignals::停止回城.emit();
  if (engine::GameObject* player = engine::World::get().findWithTag("Player"))
    player->sendMessageUpwards("回城");
  // Time past the limit is dropped: a count of 5.01 restarts at 0, not 0.01.
  time = 0;
}
