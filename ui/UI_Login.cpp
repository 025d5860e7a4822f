#include "ui/UI_Login.h"

#include "platform/scene/World.h"
#include "platform/ui/GComponent.h"
#include "ui/全屏界面.h"
#include "ui/设置界面.h"

ENGINE_REGISTER(UI_Login, engine::Component) {}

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
}
