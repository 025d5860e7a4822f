#include "core/场景进度.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "core/GameGlobal.h"
#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"

using engine::Log;
using Json = 场景进度::Json;

namespace {
struct 状态 {
  std::vector<场景进度::部分> 部分列表;
  bool 继续 = false;     ///< the next playable scene restores the stored progress
  bool 开始了 = false;   ///< a start-up ran since the last scene was built
  bool 可玩 = false;     ///< the current scene is a playable one
  bool 待存 = false;     ///< a save was asked for
  bool 完成 = false;     ///< the scene was won; the next one is loading
  double 计时 = 0;       ///< play seconds since the last periodic look
  long 次数 = 0;         ///< looks taken by 保存
  std::string 上次文本;  ///< what this run last wrote
  std::set<std::string> 已报缺少;
};

状态& S() {
  static 状态 s;
  return s;
}

/// Keeps the stored text aside, logs once why, and drops the progress.
void 另存(const std::string& text, const std::string& why) {
  Log::error("Progress " + why + ", 已另存为 " + std::string(场景进度::BAD_KEY) +
             ", 本场景从头开始");
  engine::KeyValueStore::setString(场景进度::BAD_KEY, text);
  engine::KeyValueStore::deleteKey(场景进度::KEY);
  S().上次文本.clear();
}

/// The stored progress when it reads as this version's; why not otherwise.
std::optional<Json> 读取(const std::string& text, std::string& why) {
  Json j = Json::parse(std::string_view(text), nullptr, false);
  if (!j.is_object()) {
    why = "无法读取";
    return std::nullopt;
  }
  auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() || *version != 场景进度::VERSION) {
    why = "的版本不是 " + std::to_string(场景进度::VERSION);
    return std::nullopt;
  }
  auto scene = j.find("scene");
  if (scene == j.end() || !scene->is_string() || scene->get<std::string>().empty()) {
    why = "没有场景";
    return std::nullopt;
  }
  if (!engine::AssetStore::locate("Scenes/" + scene->get<std::string>() + ".json")) {
    why = "的场景 " + scene->get<std::string>() + " 已不存在";
    return std::nullopt;
  }
  return j;
}

// The core's own share: what the game-wide record carries from scene to scene.
const bool 核心部分 = 场景进度::注册({
    "global",
    0,
    [](Json& j) {
      j["global"] = {{"主城等级", GameGlobal::主城等级},
                     {"新手引导步骤列表", GameGlobal::新手引导步骤列表}};
    },
    [](const Json& j) {
      auto g = j.find("global");
      if (g == j.end() || !g->is_object()) return;
      if (auto it = g->find("主城等级"); it != g->end() && it->is_number_integer())
        GameGlobal::主城等级 = std::max(0, it->get<int>());
      if (auto it = g->find("新手引导步骤列表"); it != g->end() && it->is_array()) {
        auto& steps = GameGlobal::新手引导步骤列表;
        for (std::size_t i = 0; i < steps.size() && i < it->size(); ++i) {
          if ((*it)[i].is_boolean()) steps[i] = (*it)[i].get<bool>();
        }
      }
    },
});

const engine::ScopedConnection 建成 =
    engine::World::sceneBuilt.connect([](const std::string& name) { 场景进度::场景建成(name); });
}  // namespace

bool 场景进度::注册(部分 part) {
  auto& list = S().部分列表;
  list.push_back(std::move(part));
  std::stable_sort(list.begin(), list.end(),
                   [](const 部分& a, const 部分& b) { return a.顺序 < b.顺序; });
  return true;
}

std::optional<std::string> 场景进度::存档场景() {
  auto stored = engine::KeyValueStore::getString(KEY);
  if (!stored) return std::nullopt;
  std::string why;
  auto j = 读取(*stored, why);
  if (!j) {
    另存(*stored, why);
    return std::nullopt;
  }
  return (*j)["scene"].get<std::string>();
}

void 场景进度::请求继续() {
  S().继续 = true;
}

void 场景进度::清除() {
  engine::KeyValueStore::deleteKey(KEY);
  S().上次文本.clear();
  S().继续 = false;
}

void 场景进度::场景完成() {
  S().完成 = true;
}

void 场景进度::尽快保存() {
  S().待存 = true;
}

long 场景进度::保存次数() {
  return S().次数;
}

void 场景进度::保存() {
  状态& s = S();
  ++s.次数;
  s.待存 = false;
  s.计时 = 0;
  if (!s.可玩) return;
  Json j = 收集部分(true);
  std::string counted = j.dump();
  if (counted == s.上次文本) return;
  for (const auto& part : s.部分列表) {
    if (part.收集 && !part.计入变化) part.收集(j);
  }
  engine::KeyValueStore::setString(KEY, j.dump());
  s.上次文本 = std::move(counted);
}

void 场景进度::每帧(double 秒) {
  状态& s = S();
  s.计时 += 秒;
  if (s.待存 || s.计时 >= 定时保存间隔) 保存();
}

Json 场景进度::收集() {
  Json j = 收集部分(true);
  for (const auto& part : S().部分列表) {
    if (part.收集 && !part.计入变化) part.收集(j);
  }
  return j;
}

Json 场景进度::收集部分(bool 计入变化) {
  Json j;
  j["version"] = VERSION;
  j["scene"] = engine::World::get().sceneName();
  for (const auto& part : S().部分列表) {
    if (part.收集 && part.计入变化 == 计入变化) part.收集(j);
  }
  return j;
}

std::vector<std::string> 场景进度::路径(const std::vector<engine::Component*>& list) {
  std::vector<std::string> out;
  std::map<std::string, int> seen;
  out.reserve(list.size());
  for (const engine::Component* c : list) {
    std::string path = c->gameObject().path();
    int n = seen[path]++;
    out.push_back(n == 0 ? path : path + "#" + std::to_string(n));
  }
  return out;
}

void 场景进度::缺少对象(const std::string& 种类, const std::string& path) {
  if (!S().已报缺少.insert(种类 + "\n" + path).second) return;
  Log::error("Progress: " + 种类 + " " + path + " 已不存在, 跳过");
}

void 场景进度::场景开始() {
  // The start-up's creation hook marks the scene playable; the world's "built" signal,
  // which follows every creation hook, then decides what to restore.
  S().开始了 = true;
}

void 场景进度::场景建成(const std::string& name) {
  状态& s = S();
  s.可玩 = s.开始了;
  s.开始了 = false;
  s.待存 = false;
  s.计时 = 0;
  const bool 完成 = std::exchange(s.完成, false);
  if (!s.可玩) {
    if (完成) 清除();
    return;
  }
  if (s.继续) {
    s.继续 = false;
    s.已报缺少.clear();
    if (auto stored = engine::KeyValueStore::getString(KEY)) {
      std::string why;
      auto j = 读取(*stored, why);
      if (!j) {
        另存(*stored, why);
      } else if ((*j)["scene"] != name) {
        另存(*stored, "的场景不是 " + name);
      } else {
        for (const auto& part : s.部分列表) {
          if (!part.恢复) continue;
          try {
            part.恢复(*j);
          } catch (const std::exception& e) {
            Log::error("Progress: " + part.名称 + " 无法恢复: " + e.what());
          }
        }
        Log::info("Progress 已恢复: " + name);
        s.上次文本 = 收集部分(true).dump();
        return;
      }
    }
  }
  // The next scene reached, or a scene begun afresh over older progress: that is where a
  // continue now leads. With nothing stored there is nothing to replace, and a fresh scene
  // is not worth a write until something in it changes.
  if (engine::KeyValueStore::hasKey(KEY)) {
    保存();
  } else {
    s.上次文本 = 收集部分(true).dump();
  }
}

void 场景进度::重置() {
  状态& s = S();
  s.继续 = s.开始了 = s.可玩 = s.待存 = s.完成 = false;
  s.计时 = 0;
  s.上次文本.clear();
  s.已报缺少.clear();
}

Json 场景进度::会话() {
  const 状态& s = S();
  return {{"继续", s.继续},         {"开始了", s.开始了},    {"可玩", s.可玩},
          {"待存", s.待存},         {"完成", s.完成},        {"计时", s.计时},
          {"上次文本", s.上次文本}, {"已报缺少", s.已报缺少}};
}

void 场景进度::恢复会话(const Json& j) {
  if (!j.is_object()) return;
  状态& s = S();
  s.继续 = j.value("继续", false);
  s.开始了 = j.value("开始了", false);
  s.可玩 = j.value("可玩", false);
  s.待存 = j.value("待存", false);
  s.完成 = j.value("完成", false);
  s.计时 = j.value("计时", 0.0);
  s.上次文本 = j.value("上次文本", std::string());
  s.已报缺少.clear();
  if (auto it = j.find("已报缺少"); it != j.end() && it->is_array()) {
    for (const Json& e : *it) {
      if (e.is_string()) s.已报缺少.insert(e.get<std::string>());
    }
  }
}
