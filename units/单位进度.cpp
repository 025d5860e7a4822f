// The units' share of a scene's progress (core/场景进度.h): the hero's carried goods and
// health, and the enemy barracks captured. Enemies are not kept: they come back at full
// strength in their camps. A capture is a moment worth saving at once.
//
//   "hero":{"gold":12,"food":30,"health":80}, "captured":["PATH"]
#include <algorithm>
#include <map>

#include "core/GameGlobal.h"
#include "core/场景进度.h"
#include "platform/scene/World.h"
#include "platform/ui/UIPanel.h"
#include "units/Hero.h"
#include "units/UnitSignals.h"
#include "units/士兵.h"
#include "units/敌方兵营.h"

using Json = 场景进度::Json;

namespace {
士兵* 主角() {
  Hero* hero = Hero::Ptr ? Hero::Ptr.get() : engine::World::get().findObjectOfType<Hero>();
  return hero ? 士兵::of(&hero->gameObject()) : nullptr;
}

std::vector<std::pair<std::string, 敌方兵营*>> 兵营() {
  auto list = engine::World::get().findObjectsOfType<敌方兵营>(true);
  auto keys = 场景进度::路径(std::vector<engine::Component*>(list.begin(), list.end()));
  std::vector<std::pair<std::string, 敌方兵营*>> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.emplace_back(keys[i], list[i]);
  return out;
}

void 收集(Json& j) {
  if (士兵* hero = 主角()) {
    j["hero"] = {{"gold", hero->金币}, {"food", hero->食物}, {"health", hero->生命值}};
  }
  Json captured = Json::array();
  for (auto& [path, b] : 兵营()) {
    if (b->已占领) captured.push_back(path);
  }
  j["captured"] = std::move(captured);
}

int 数(const Json& v, const char* key, int fallback) {
  auto it = v.find(key);
  return it != v.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

void 恢复(const Json& j) {
  if (auto h = j.find("hero"); h != j.end() && h->is_object()) {
    if (士兵* hero = 主角()) {
      hero->金币 = std::clamp(数(*h, "gold", hero->金币), 0, GameGlobal::金币最大值);
      hero->食物 = std::clamp(数(*h, "food", hero->食物), 0, GameGlobal::食物最大值);
      auto health = h->find("health");
      // A hero saved at his death stands up again whole, as he would have.
      if (health != h->end() && health->is_number() && health->get<float>() > 0)
        hero->生命值 = std::min(health->get<float>(), hero->最大生命值);
    } else {
      场景进度::缺少对象("Hero", "hero");
    }
  }
  auto captured = j.find("captured");
  if (captured == j.end() || !captured->is_array()) return;
  std::map<std::string, 敌方兵营*> found;
  for (auto& [path, b] : 兵营()) found.emplace(path, b);
  for (const auto& path : *captured) {
    if (!path.is_string()) continue;
    auto b = found.find(path.get<std::string>());
    if (b == found.end()) {
      场景进度::缺少对象("敌方兵营", path.get<std::string>());
      continue;
    }
    b->second->已占领 = true;
    if (engine::ui::UIPanel* panel = b->second->_资源进度条.get())
      panel->gameObject().setActive(false);
  }
}

const bool 已注册 = 场景进度::注册({"units", 20, 收集, 恢复});
const engine::ScopedConnection 占领 =
    UnitSignals::兵营占领.connect([](武将) { 场景进度::尽快保存(); });
}  // namespace
