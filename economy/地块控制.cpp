/*
 * Decides when a plot's purchase point appears and keeps its panel numbers current. Visibility is
 * checked on start and again when 地块开启 opens a plot, while the numbers are rewritten each frame
 * from the plot and the global count.
 */
#include "economy/地块控制.h"

#include <glm/geometric.hpp>
#include <string>

#include "core/GameGlobal.h"
#include "core/显示.h"
#include "economy/地块.h"
#include "economy/地块触发器.h"
#include "platform/log/Log.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/UIPanel.h"

ENGINE_REGISTER(地块控制, engine::Component) {
  ENGINE_FIELDS(t, _地块触发器, 金币限制, 地块限制, _地块);
  t.callable("检测显示", &地块控制::检测显示);
}

namespace {
void 写文本(const engine::Ref<engine::ui::UIPanel>& panel, const char* child, int value) {
  engine::ui::UIPanel* p = panel.get();
  if (!p) return;
  if (engine::ui::GObject* text = p->ui()->getChild(child)) text->setText(std::to_string(value));
}
}  // namespace

bool 地块控制::锁定() const {
  const 地块* plot = _地块.get();
  return plot && GameGlobal::地块开启总数 < plot->地块限制_最大值;
}

void 地块控制::onStart() {
  // Hidden before the check, because 检测显示 only switches things on.
  显示(_地块触发器, false);
  显示(金币限制, false);
  显示(地块限制, false);
  if (!_地块) engine::Log::error(gameObject().path() + ": 地块控制没有所卖的地块, 不会显示");
  检测显示();
}

void 地块控制::检测显示() {
  if (!_地块) return;
  const glm::vec3 here = gameObject().position();
  for (const auto& ref : 地块::地块列表()) {
    const 地块* plot = ref.get();
    if (!plot || !plot->默认开启) continue;
    // The limit is inclusive and height counts: exactly 42 units away still passes.
    if (glm::distance(here, plot->中心位置()) > 显示距离) continue;
    显示(_地块触发器, true);
    显示(锁定() ? 地块限制 : 金币限制, true);
    return;  // one open plot close by is enough
  }
}

void 地块控制::onUpdate() {
  const 地块* plot = _地块.get();
  if (!plot) return;
  // With 3 plots required, a count of 2 updates the lock panel and 3 the gold panel.
  if (锁定()) {
    写文本(地块限制, "当前文本", GameGlobal::地块开启总数);
    写文本(地块限制, "上限文本", plot->地块限制_最大值);
  } else {
    写文本(金币限制, "当前文本", plot->金币需求);
  }
}
