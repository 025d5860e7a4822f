#include "economy/附属地块.h"

#include <algorithm>

#include "core/GameGlobal.h"
#include "platform/render/MeshRenderer.h"

ENGINE_REGISTER(附属地块, engine::Component) {
  ENGINE_FIELDS(t, 关联地块列表);
  t.computed("可见", [](const 附属地块& a) { return a.可见(); });
}

namespace {
std::vector<engine::Ref<附属地块>>& 列表() {
  static std::vector<engine::Ref<附属地块>> list;
  return list;
}

const engine::ScopedConnection 清空列表 = GameGlobal::清空注册表.connect([] { 列表().clear(); });
}  // namespace

const std::vector<engine::Ref<附属地块>>& 附属地块::附属地块列表() {
  return 列表();
}

void 附属地块::onCreate() {
  列表().push_back(this);
}

void 附属地块::onDestroy() {
  std::erase_if(列表(), [this](const engine::Ref<附属地块>& a) { return !a || a.get() == this; });
}

void 附属地块::onStart() {
  // A plot that opened while this piece was still waiting for its first frame has shown
  // it already; hiding it now would lose that for good.
  if (!已显示_) 设置渲染(false);
}

void 附属地块::地块开启(const std::string& 地块名) {
  if (已显示_) return;
  const bool linked = std::any_of(关联地块列表.begin(), 关联地块列表.end(),
                                  [&](const auto& p) { return p && p->name == 地块名; });
  if (!linked) return;
  已显示_ = true;
  设置渲染(true);
}

void 附属地块::设置渲染(bool on) {
  if (auto* mesh = getComponent<engine::MeshRenderer>()) mesh->setEnabled(on);
}
