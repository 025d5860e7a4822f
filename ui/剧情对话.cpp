#include "ui/剧情对话.h"

#include "platform/scene/World.h"
#include "platform/ui/GComponent.h"
#include "ui/全屏界面.h"

ENGINE_REGISTER(剧情对话, engine::Component) {}

void 剧情对话::onStart() {
  _mainView = 全屏界面(*this);
  if (!_mainView) return;
  engine::ui::GObject* button = _mainView->getChild("对话结束按钮");
  // A package without it has been logged by the look-up; the screen then only shows.
  if (!button) return;
  // The tree outlives the object by a frame (the destroy lands at the frame's end), so the
  // callback asks for the object through a handle rather than a pointer.
  button->onClick = [self = engine::Ref<剧情对话>(this)] {
    if (剧情对话* dialog = self.get()) engine::World::get().destroy(&dialog->gameObject());
  };
}
