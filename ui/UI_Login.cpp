#include "ui/UI_Login.h"

#include "core/场景进度.h"
#include "platform/scene/World.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GComponent.h"
#include "ui/全屏界面.h"
#include "ui/设置界面.h"

ENGINE_REGISTER(UI_Login, engine::Component) {}

namespace {
const char* const 新游戏提问 = "再点一次新游戏：本场进度将清除，武将保留";
}

void UI_Login::onStart() {
  _mainView = 全屏界面(*this);
  if (!_mainView) return;
  设置界面::绑定设置按钮(*_mainView);
  engine::ui::GObject* button = _mainView->getChild("开始游戏按钮");
  // A package without it has been logged by the look-up; the screen then only shows.
  if (!button) return;
  // A second tap before the switch at the end of the frame asks for the same scene again,
  // which the world folds into the one load.
  button->onClick = [] { engine::World::get().loadScene(首个场景); };
  // Bad progress is kept aside and logged here, once, and the title offers no continue.
  if (auto stored = 场景进度::存档场景()) 布置继续(*stored);
}

void UI_Login::布置继续(const std::string& 场景) {
  engine::ui::GObject* start = _mainView->getChild("开始游戏按钮");
  engine::ui::GObject* resume = _mainView->getChild("继续游戏按钮");
  if (!start || !resume) return;
  resume->setVisible(true);
  resume->onClick = [场景] {
    场景进度::请求继续();
    engine::World::get().loadScene(场景);
  };
  // The start button keeps its place as the new game; the continue sits above it.
  if (auto* b = dynamic_cast<engine::ui::GButton*>(start)) b->setTitle("新游戏");
  start->onClick = [this] {
    if (!已确认新游戏_) {
      已确认新游戏_ = true;
      if (engine::ui::GObject* hint = _mainView->getChild("提示")) hint->setText(新游戏提问);
      return;
    }
    场景进度::清除();
    engine::World::get().loadScene(首个场景);
  };
}
