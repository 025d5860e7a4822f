/*
 * Wires the dialog's three buttons when it starts and picks its page from the soldier name of the
 * recorded building. The page is chosen once, whereas confirming reads 当前建筑::当前兵营 afresh at the
 * click. Both paths end by destroying the dialog's own object.
 */
#include "economy/拆除建筑界面.h"

#include <array>
#include <string_view>

#include "economy/建筑.h"
#include "economy/当前建筑.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/UIPanel.h"

ENGINE_REGISTER(拆除建筑界面, engine::Component) {
  t.computed("c1", [](const 拆除建筑界面& d) { return d.页面() ? d.页面()->selectedIndex() : -1; });
  t.callable("关闭界面", &拆除建筑界面::关闭界面);
  t.callable("确认", &拆除建筑界面::确认);
}

namespace {
struct 兵种页 {
  std::string_view 名称;
  int page;
};
// Matched by exact equality with the building's 生成士兵名称: "弓兵" selects page 2 of c1.
constexpr std::array<兵种页, 5> 兵种页表{{
    {"步兵", 0},
    {"巫师", 1},
    {"弓兵", 2},
    {"骑兵", 3},
    {"投石车", 4},
}};
}  // namespace

void 拆除建筑界面::onCreate() {
  Ptr = this;
}

void 拆除建筑界面::onStart() {
  auto* panel = getComponent<engine::ui::UIPanel>();
  if (!panel) {
    engine::Log::error(gameObject().path() + ": 拆除建筑界面缺少 UIPanel");
    return;
  }
  // 1.
  _mainView = panel->uiShared();
  _mainView->makeFullScreen();
  // 2.
  c1 = _mainView->getController("c1");
  // 3.
  const engine::Ref<拆除建筑界面> self(this);
  const auto bind = [this, self](std::string_view name, void (拆除建筑界面::*action)()) {
    if (engine::ui::GObject* button = _mainView->getChild(name)) {
      // The handler holds a reference, not a bare pointer, so a click that outlives the dialog
      // does nothing.
      button->onClick = [self, action] {
        if (拆除建筑界面* dialog = self.get()) (dialog->*action)();
      };
    }
  };
  bind("关闭按钮", &拆除建筑界面::关闭界面);
  bind("取消按钮", &拆除建筑界面::关闭界面);
  bind("确认按钮", &拆除建筑界面::确认);
  // 4. A general's name (an infantry barracks) has no page: the default one shows.
  const 建筑* building = 当前建筑::当前兵营.get();
  // The buttons are already wired here, so a dialog without a building or controller can still be
  // closed.
  if (!building || !c1) return;
  for (const 兵种页& p : 兵种页表) {
    if (building->生成士兵名称 == p.名称) c1->setSelectedIndex(p.page);
  }
}

void 拆除建筑界面::关闭界面() {
  engine::World::get().destroy(&gameObject());
}

void 拆除建筑界面::确认() {
  if (建筑* building = 当前建筑::当前兵营.get()) building->拆除();
  关闭界面();
}
