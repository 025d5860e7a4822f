/*
 * Opens the settings panel from a template and keeps its three controllers in step with the
 * current settings. 打开 instantiates the template, onCreate publishes the panel in Ptr, and onStart
 * wires the buttons. A tap on a switch or a language changes the setting first and then calls 刷新,
 * which reads them all back, so the pages follow the settings and not the taps.
 */
#include "ui/设置界面.h"

#include "core/游戏设置.h"
#include "core/游戏语言.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "ui/全屏界面.h"

using engine::ui::GObject;

ENGINE_REGISTER(设置界面, engine::Component) {
  t.computed("音乐", [](const 设置界面&) { return 游戏设置::当前().音乐; });
  t.computed("音效", [](const 设置界面&) { return 游戏设置::当前().音效; });
  t.computed("语言", [](const 设置界面&) { return 游戏语言::当前(); });
  t.callable("关闭", &设置界面::关闭);
  t.callable("切换音乐", &设置界面::切换音乐);
  t.callable("切换音效", &设置界面::切换音效);
}

void 设置界面::绑定设置按钮(engine::ui::GComponent& view) {
  if (GObject* gear = view.findChild("设置按钮")) gear->onClick = [] { 打开(); };
}

void 设置界面::打开() {
  // onCreate sets Ptr, so another tap on the gear while a panel lives adds no second one.
  if (Ptr) return;
  if (!engine::SceneLoader::instantiate(模板))
    engine::Log::error(std::string("设置界面: 没有模板 ") + 模板 + ", 设置打不开");
}

void 设置界面::onCreate() {
  Ptr = this;
}

void 设置界面::onDestroy() {
  // Only the panel that Ptr names may clear it; otherwise a newer panel would lose its entry.
  if (Ptr.get() == this) Ptr.reset();
}

void 设置界面::onStart() {
  _mainView = 全屏界面(*this);
  if (!_mainView) return;
  音乐页 = _mainView->getController("音乐");
  音效页 = _mainView->getController("音效");
  语言页 = _mainView->getController("语言");
  // The tree outlives the object by a frame (the destroy lands at the frame's end), so the
  // callbacks ask for the panel through a handle.
  const engine::Ref<设置界面> self(this);
  const auto bind = [&](const char* path, auto action) {
    if (GObject* button = _mainView->getChildByPath(path)) {
      button->onClick = [self, action] {
        if (设置界面* panel = self.get()) action(*panel);
      };
    }
  };
  bind("面板/关闭按钮", [](设置界面& p) { p.关闭(); });
  bind("面板/完成按钮", [](设置界面& p) { p.关闭(); });
  bind("面板/音乐按钮", [](设置界面& p) { p.切换音乐(); });
  bind("面板/音效按钮", [](设置界面& p) { p.切换音效(); });
  bind("面板/中文按钮", [](设置界面& p) { p.选择语言(游戏语言::中文); });
  bind("面板/英文按钮", [](设置界面& p) { p.选择语言(游戏语言::英文); });
  刷新();
}

void 设置界面::关闭() {
  engine::World::get().destroy(&gameObject());
}

void 设置界面::切换音乐() {
  游戏设置::当前().音乐 = !游戏设置::当前().音乐;
  游戏设置::保存();
  刷新();
}

void 设置界面::切换音效() {
  游戏设置::当前().音效 = !游戏设置::当前().音效;
  游戏设置::保存();
  刷新();
}

void 设置界面::选择语言(const std::string& code) {
  游戏语言::选择(code);
  刷新();
}

void 设置界面::刷新() {
  if (音乐页) 音乐页->setSelectedIndex(游戏设置::当前().音乐 ? 1 : 0);
  if (音效页) 音效页->setSelectedIndex(游戏设置::当前().音效 ? 1 : 0);
  // Page 1 is English here, and "on" for the two switches above; any other language code falls to
  // page 0.
  if (语言页) 语言页->setSelectedIndex(游戏语言::当前() == 游戏语言::英文 ? 1 : 0);
}
