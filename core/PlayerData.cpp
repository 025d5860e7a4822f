#include "core/PlayerData.h"

#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::ordered_json;

Json generals(const std::vector<武将>& list) {
  Json a = Json::array();
  for (武将 g : list) a.push_back(static_cast<int32_t>(g));
  return a;
}

bool isInt32(const Json& j) {
  if (!j.is_number_integer()) return false;
  auto v = j.get<int64_t>();
  return v >= INT32_MIN && v <= INT32_MAX;
}

bool readGenerals(const Json& j, std::vector<武将>& out) {
  if (!j.is_array()) return false;
  std::vector<武将> list;
  for (const Json& e : j) {
    if (!isInt32(e)) return false;
    list.push_back(static_cast<武将>(e.get<int32_t>()));
  }
  out = std::move(list);
  return true;
}
}  // namespace

void PlayerData::Init() {
  已解锁武将列表.clear();
  已解锁武将列表.push_back(武将::张飞);
}

std::string PlayerData::toStoredText() const {
  Json j;
  j["上一关击败武将"] = static_cast<int32_t>(上一关击败武将);
  j["已解锁武将列表"] = generals(已解锁武将列表);
  j["待解锁武将列表"] = generals(待解锁武将列表);
  j["坐骑视频观看次数"] = 坐骑视频观看次数;
  j["拥有永久坐骑"] = 拥有永久坐骑;
  j["已完成新手引导"] = 已完成新手引导;
  return j.dump();
}

std::optional<PlayerData> PlayerData::fromStoredText(const std::string& text) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  PlayerData d;
  if (auto it = j.find("上一关击败武将"); it != j.end()) {
    if (!isInt32(*it)) return std::nullopt;
    d.上一关击败武将 = static_cast<武将>(it->get<int32_t>());
  }
  if (auto it = j.find("已解锁武将列表"); it != j.end() && !readGenerals(*it, d.已解锁武将列表)) {
    return std::nullopt;
  }
  if (auto it = j.find("待解锁武将列表"); it != j.end() && !readGenerals(*it, d.待解锁武将列表)) {
    return std::nullopt;
  }
  if (auto it = j.find("坐骑视频观看次数"); it != j.end()) {
    if (!isInt32(*it)) return std::nullopt;
    d.坐骑视频观看次数 = it->get<int32_t>();
  }
  if (auto it = j.find("拥有永久坐骑"); it != j.end()) {
    if (!it->is_boolean()) return std::nullopt;
    d.拥有永久坐骑 = it->get<bool>();
  }
  if (auto it = j.find("已完成新手引导"); it != j.end()) {
    if (!it->is_boolean()) return std::nullopt;
    d.已完成新手引导 = it->get<bool>();
  }
  return d;
}
