/*
 * Looks up four text children once at start, then rewrites them from the public counters every
 * frame, changed or not.
 */
#include "workers/资源建筑界面.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/UIPanel.h"

ENGINE_REGISTER(资源建筑界面, engine::Component) {
  ENGINE_FIELDS(t, 当前食物, 最大食物, 当前工人, 最大工人);
  // Reads back the displayed text, not the counters, so before the children are found it gives
  // "-/- -/-".
  t.computed("文本", [](const 资源建筑界面& p) {
    auto text = [](const engine::ui::GObject* o) { return o ? o->text() : std::string("-"); };
    return text(p.食物当前文本) + "/" + text(p.食物最大文本) + " " + text(p.工人当前文本) + "/" +
           text(p.工人最大文本);
  });
}

namespace {
void 写(engine::ui::GObject* text, int value) {
  if (text) text->setText(std::to_string(value));
}
}  // namespace

void 资源建筑界面::onStart() {
  auto* panel = getComponent<engine::ui::UIPanel>();
  if (!panel) {
    engine::Log::error(gameObject().path() + ": 资源建筑界面缺少 UIPanel");
    // The text pointers stay null here, so 写 skips all four on every later frame.
    return;
  }
  _mainView = panel->uiShared();
  // A missing child is reported by the look-up and leaves only its own number unshown.
  食物当前文本 = _mainView->getChild("食物当前文本");
  // The scene's child names differ from the fields: 上限 for 最大, 人口 for 工人.
  食物最大文本 = _mainView->getChild("食物上限文本");
  工人当前文本 = _mainView->getChild("人口当前文本");
  工人最大文本 = _mainView->getChild("人口上限文本");
}

void 资源建筑界面::onUpdate() {
  写(食物当前文本, 当前食物);
  写(食物最大文本, 最大食物);
  写(工人当前文本, 当前工人);
  写(工人最大文本, 最大工人);
}
