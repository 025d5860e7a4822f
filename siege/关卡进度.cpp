// The siege's share of a scene's progress (core/场景进度.h): the small stage each stage gate
// shows, "stage":{"PATH":1}. A new small stage is a moment worth saving at once; a scene won
// hands the progress on to the next scene, or clears it at the ending.
#include <algorithm>
#include <map>

#include "core/场景进度.h"
#include "platform/scene/World.h"
#include "siege/SiegeSignals.h"
#include "siege/小关卡触发.h"

using Json = 场景进度::Json;

namespace {
std::vector<小关卡触发*> 关卡门() {
  return engine::World::get().findObjectsOfType<小关卡触发>(true);
}

std::vector<std::string> 键(const std::vector<小关卡触发*>& gates) {
  return 场景进度::路径(std::vector<engine::Component*>(gates.begin(), gates.end()));
}

void 收集(Json& j) {
  Json& stages = j["stage"] = Json::object();
  auto gates = 关卡门();
  auto keys = 键(gates);
  for (std::size_t i = 0; i < gates.size(); ++i) stages[keys[i]] = gates[i]->当前关卡索引();
}

void 恢复(const Json& j) {
  auto stages = j.find("stage");
  if (stages == j.end() || !stages->is_object()) return;
  auto gates = 关卡门();
  auto keys = 键(gates);
  for (const auto& [path, index] : stages->items()) {
    auto at = std::find(keys.begin(), keys.end(), path);
    if (at == keys.end()) {
      场景进度::缺少对象("小关卡触发", path);
      continue;
    }
    if (index.is_number_integer())
      gates[static_cast<std::size_t>(at - keys.begin())]->恢复关卡(index.get<int>());
  }
}

// Restored first: the stage shown decides which camps and barracks are there.
const bool 已注册 = 场景进度::注册({"stage", 5, 收集, 恢复});
const engine::ScopedConnection 新关卡 =
    SiegeSignals::新小关卡.connect([](int) { 场景进度::尽快保存(); });
const engine::ScopedConnection 通关 = SiegeSignals::场景通关.connect([] { 场景进度::场景完成(); });
}  // namespace
