// The economy's share of a scene's progress (core/场景进度.h): every building's level, the
// part of its next level already paid, its refund and, for an infantry barracks, its general;
// the plots opened and what closed ones still ask; the warehouses' and the food stores'
// counts; the soldiers each barracks has alive, who come back at their muster points; and
// the weapons lying on the forge's boxes.
//
//   "buildings":{"PATH":{"level":2,"gold":10,"food":0,"spent":45,"general":"张飞"}},
//   "plots":{"open":["PATH"],"owed":{"PATH":30}}, "warehouses":{"PATH":12},
//   "food_stores":{"PATH":20}, "soldiers":{"PATH":3}, "forge":{"PATH":{"made":2,"boxed":1}}
#include <algorithm>
#include <map>
#include <string>

#include "core/GameGlobal.h"
#include "core/场景进度.h"
#include "core/显示.h"
#include "economy/仓库控制.h"
#include "economy/地块.h"
#include "economy/建筑.h"
#include "economy/建筑触发器.h"
#include "economy/等级控制.h"
#include "economy/造兵控制.h"
#include "economy/造武器控制.h"
#include "economy/食物存储触发器.h"
#include "platform/scene/World.h"
#include "units/GameGlobalUnits.h"

using Json = 场景进度::Json;

namespace {
/// Every component of a kind in the scene, hidden ones too, by its progress key.
template <class T>
std::vector<std::pair<std::string, T*>> 按路径() {
  std::vector<T*> list = engine::World::get().findObjectsOfType<T>(true);
  std::vector<engine::Component*> base(list.begin(), list.end());
  std::vector<std::string> keys = 场景进度::路径(base);
  std::vector<std::pair<std::string, T*>> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.emplace_back(keys[i], list[i]);
  return out;
}

/// Calls fn(component, value) for each entry of the object `key` of j whose path names a
/// component of the kind; a path that names none is reported once.
template <class T, class F>
void 逐个恢复(const Json& j, const char* key, const char* 种类, F&& fn) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return;
  std::map<std::string, T*> found;
  for (auto& [path, c] : 按路径<T>()) found.emplace(path, c);
  for (const auto& [path, value] : it->items()) {
    auto c = found.find(path);
    if (c == found.end()) {
      场景进度::缺少对象(种类, path);
      continue;
    }
    fn(*c->second, value);
  }
}

int 整数(const Json& j, const char* key, int fallback = 0) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

等级控制* 节点控制(const 建筑& b, int level) {
  if (level < 0 || level >= static_cast<int>(b.等级列表.size())) return nullptr;
  engine::GameObject* node = b.等级列表[static_cast<std::size_t>(level)].get();
  return node ? node->getComponent<等级控制>() : nullptr;
}

/// What reaching a level does beyond the building itself, without the upgrade's sound and
/// effect: the game-wide levels and the services that follow a building.
void 等级生效(建筑& b) {
  switch (b._建筑类型) {
    case 建筑类型::主城:
      GameGlobal::主城等级 = b.当前等级;
      break;
    case 建筑类型::武器库:
      GameGlobal::武器库等级 = b.当前等级;
      建筑::武器库升级.emit();
      break;
    case 建筑类型::马厩:
      GameGlobal::马厩等级 = b.当前等级;
      break;
    case 建筑类型::商队:
      建筑::商队升级.emit(b);
      break;
    default:
      break;
  }
}

void 恢复建筑(建筑& b, const Json& v) {
  if (!v.is_object()) return;
  if (auto g = v.find("general"); g != v.end() && g->is_string() && !g->get<std::string>().empty())
    b.生成士兵名称 = g->get<std::string>();
  const int top = std::max(0, static_cast<int>(b.等级列表.size()) - 1);
  const int level = std::clamp(整数(v, "level", b.当前等级), 0, top);
  if (level != b.当前等级) {
    for (int i = 0; i <= top; ++i) {
      if (等级控制* control = 节点控制(b, i)) control->拆除当前建筑();
      显示(b.等级列表[static_cast<std::size_t>(i)], false);
    }
    b.当前等级 = level;
    if (!b.等级列表.empty()) 显示(b.等级列表[static_cast<std::size_t>(level)], true);
    if (等级控制* control = 节点控制(b, level); control && level > 0) control->建造();
    if (engine::Component* demolish = b.拆除控制.get())
      demolish->gameObject().setActive(level >= b.最大等级 && level > 0);
    等级生效(b);
  }
  b.金币总消耗 = std::max(0, 整数(v, "spent", b.金币总消耗));
  等级控制* control = 节点控制(b, level);
  if (建筑触发器* trigger = control ? control->_建筑触发器.get() : nullptr) {
    trigger->金币 = std::max(0, 整数(v, "gold"));
    trigger->食物 = std::max(0, 整数(v, "food"));
  }
}

void 收集(Json& j) {
  Json& buildings = j["buildings"] = Json::object();
  for (auto& [path, b] : 按路径<建筑>()) {
    Json v = {{"level", b->当前等级}, {"spent", b->金币总消耗}};
    等级控制* control = 节点控制(*b, b->当前等级);
    if (建筑触发器* trigger = control ? control->_建筑触发器.get() : nullptr) {
      v["gold"] = trigger->金币;
      v["food"] = trigger->食物;
    }
    if (b->_建筑类型 == 建筑类型::步兵兵营) v["general"] = b->生成士兵名称;
    buildings[path] = std::move(v);
  }
  Json open = Json::array();
  Json owed = Json::object();
  for (auto& [path, plot] : 按路径<地块>()) {
    if (plot->默认开启)
      open.push_back(path);
    else
      owed[path] = plot->金币需求;
  }
  j["plots"] = {{"open", std::move(open)}, {"owed", std::move(owed)}};
  Json& warehouses = j["warehouses"] = Json::object();
  for (auto& [path, w] : 按路径<仓库控制>()) warehouses[path] = w->当前值;
  Json& stores = j["food_stores"] = Json::object();
  for (auto& [path, s] : 按路径<食物存储触发器>()) stores[path] = s->食物;
  Json& soldiers = j["soldiers"] = Json::object();
  for (auto& [path, p] : 按路径<造兵控制>()) soldiers[path] = p->当前存在士兵数;
  Json& forge = j["forge"] = Json::object();
  for (auto& [path, f] : 按路径<造武器控制>())
    forge[path] = {{"made", f->当前存在数量}, {"boxed", f->盒中武器数()}};
}

void 恢复(const Json& j) {
  逐个恢复<建筑>(j, "buildings", "建筑", 恢复建筑);
  if (auto plots = j.find("plots"); plots != j.end() && plots->is_object()) {
    std::map<std::string, 地块*> found;
    for (auto& [path, p] : 按路径<地块>()) found.emplace(path, p);
    if (auto open = plots->find("open"); open != plots->end() && open->is_array()) {
      for (const auto& path : *open) {
        if (!path.is_string()) continue;
        auto p = found.find(path.get<std::string>());
        if (p == found.end())
          场景进度::缺少对象("地块", path.get<std::string>());
        else
          p->second->地块开启();
      }
    }
    逐个恢复<地块>(*plots, "owed", "地块", [](地块& p, const Json& v) {
      if (v.is_number_integer() && !p.默认开启) p.金币需求 = std::max(0, v.get<int>());
    });
  }
  逐个恢复<仓库控制>(j, "warehouses", "仓库控制", [](仓库控制& w, const Json& v) {
    if (v.is_number_integer()) w.当前值 = std::max(0, v.get<int>());
  });
  逐个恢复<食物存储触发器>(j, "food_stores", "食物存储触发器",
                           [](食物存储触发器& s, const Json& v) {
                             if (v.is_number_integer()) s.食物 = std::max(0, v.get<int>());
                           });
  // Soldiers before the forge: the weapons they took are not on the boxes any more.
  逐个恢复<造兵控制>(j, "soldiers", "造兵控制", [](造兵控制& p, const Json& v) {
    if (!v.is_number_integer()) return;
    // The cap is read after the first soldier: the barracks is looked up by the making.
    for (int i = p.当前存在士兵数; i < v.get<int>(); ++i) {
      if (!p.生成士兵() || p.当前存在士兵数 >= p.最大造兵数()) break;
    }
  });
  逐个恢复<造武器控制>(j, "forge", "造武器控制", [](造武器控制& f, const Json& v) {
    if (v.is_object()) f.恢复(std::max(0, 整数(v, "made")), std::max(0, 整数(v, "boxed")));
  });
  GameGlobalUnits::刷新主角装备();
}

const bool 已注册 = 场景进度::注册({"economy", 10, 收集, 恢复});
}  // namespace
