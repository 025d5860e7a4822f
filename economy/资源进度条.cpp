/*
 * Finds the progress bar and its amount text in the panel once, at start, then sends 刷新数据 up from
 * the parent. The message goes out even when no bar was found, so whoever receives it must still
 * test 进度条 for null.
 */
#include "economy/资源进度条.h"

#include <string>

#include "economy/标牌布局.h"
#include "platform/log/Log.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/UIPanel.h"

ENGINE_REGISTER(资源进度条, engine::Component) {
  t.computed("进度值", [](const 资源进度条& b) { return b.进度条 ? b.进度条->value() : 0.0; });
  t.computed("进度最大值", [](const 资源进度条& b) { return b.进度条 ? b.进度条->max() : 0.0; });
  t.computed("文本", [](const 资源进度条& b) { return b.资源数量 ? b.资源数量->text() : ""; });
}

void 资源进度条::设置文本(int 数值) {
  if (资源数量) 资源数量->setText(std::to_string(数值));
}

void 资源进度条::onStart() {
  if (auto* panel = getComponent<engine::ui::UIPanel>()) {
    // _mainView shares ownership of the root, which 进度条 points to without owning.
    _mainView = panel->uiShared();
    if (_mainView) 进度条 = _mainView->asProgressBar();
    if (!进度条) {
      engine::Log::error(gameObject().path() + ": 资源进度条的界面 " + panel->package + "/" +
                         panel->componentName + " 不是进度条");
    } else {
      资源数量 = 进度条->getChild("资源数量");
    }
  } else {
    engine::Log::error(gameObject().path() + ": 资源进度条缺少 UIPanel");
  }
  // How a level control on the node above learns that its bar can now be set up.
  if (engine::GameObject* parent = gameObject().parent()) parent->sendMessageUpwards("刷新数据");
}

void 资源进度条::onUpdate() {
  标牌布局::每帧排布();
}
