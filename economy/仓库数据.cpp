#include "economy/仓库数据.h"

#include <string>

#include "economy/建筑.h"
#include "platform/log/Log.h"

ENGINE_REGISTER(仓库数据, engine::Component) {
  ENGINE_FIELDS(t, 仓库每级存储上限列表);
  t.computed("最大值", [](const 仓库数据& d) { return d.最大值(); });
  t.computed("_建筑", [](const 仓库数据& d) { return d._建筑; });
}

建筑* 仓库数据::所属建筑() const {
  if (!_建筑) _建筑 = getComponent<建筑>();
  return _建筑.get();
}

int 仓库数据::最大值() const {
  const 建筑* building = 所属建筑();
  const int level = building ? building->当前等级 : 0;
  const auto& list = 仓库每级存储上限列表;
  if (level >= 0 && level < static_cast<int>(list.size()))
    return list[static_cast<std::size_t>(level)];
  // The table is scene data: a short one must not stop the store, so the highest level it
  // names goes on holding for the levels it leaves out.
  if (!列表过短已报告_) {
    列表过短已报告_ = true;
    engine::Log::error(gameObject().path() + ": 仓库每级存储上限列表 只有 " +
                       std::to_string(list.size()) + " 项, 没有第 " + std::to_string(level) +
                       " 级; " + (list.empty() ? "容量为 0" : "用最后一项"));
  }
  if (list.empty()) return 0;
  return level < 0 ? list.front() : list.back();
}
