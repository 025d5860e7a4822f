/*
 * Turns the player's record into JSON text and back. Reading starts from a default record and
 * replaces a default only once the stored value has passed its check. The key strings are spelled
 * once for writing and again for reading, and the two must match.
 */
#include "core/PlayerData.h"

#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::ordered_json;

Json generals(const std::vector<武将>& list) {
  Json a = Json::array();
  for (武将 g : list) a.push_back(static_cast<int32_t>(g));
  return a;
}

// The range is tested in 64 bits before narrowing: 2147483648 is refused instead of wrapping. A
// number written as 3.0 is a float and fails too.
bool isInt32(const Json& j) {
  if (!j.is_number_integer()) return false;
  auto v = j.get<int64_t>();
  return v >= INT32_MIN && v <= INT32_MAX;
}

bool isGeneral(const Json& j, bool noneAllowed) {
  if (!isInt32(j)) return false;
  int32_t v = j.get<int32_t>();
  return v >= (noneAllowed ? static_cast<int32_t>(武将::NullType) : 0) &&
         v <= static_cast<int32_t>(武将::黄盖);
}

/// Reads the list's valid generals; false when the value is no list or held others.
bool readGenerals(const Json& j, std::vector<武将>& out) {
  if (!j.is_array()) return false;
  std::vector<武将> list;
  bool clean = true;
  for (const Json& e : j) {
    if (isGeneral(e, false)) {
      list.push_back(static_cast<武将>(e.get<int32_t>()));
    } else {
      clean = false;
    }
  }
  // Replaces the target even when entries were dropped: [3, 99, 4] stores 张飞 and 关羽 and returns
  // false. A value that is no list returned earlier and left the default.
  out = std::move(list);
  return clean;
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

std::optional<PlayerData> PlayerData::fromStoredText(const std::string& text,
                                                     std::vector<std::string>* badFields) {
  // The false argument makes bad text come back as a discarded value instead of an exception.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  PlayerData d;
  // Field by field, so that one damaged value costs that value and not the whole record.
  auto bad = [&](const char* field) {
    if (badFields) badFields->emplace_back(field);
  };
  if (auto it = j.find("上一关击败武将"); it != j.end()) {
    if (isGeneral(*it, true)) {
      d.上一关击败武将 = static_cast<武将>(it->get<int32_t>());
    } else {
      bad("上一关击败武将");
    }
  }
  // A missing key stops the && before readGenerals, so it is not reported as bad.
  if (auto it = j.find("已解锁武将列表"); it != j.end() && !readGenerals(*it, d.已解锁武将列表)) {
    bad("已解锁武将列表");
  }
  if (auto it = j.find("待解锁武将列表"); it != j.end() && !readGenerals(*it, d.待解锁武将列表)) {
    bad("待解锁武将列表");
  }
  if (auto it = j.find("坐骑视频观看次数"); it != j.end()) {
    if (isInt32(*it)) {
      d.坐骑视频观看次数 = it->get<int32_t>();
    } else {
      bad("坐骑视频观看次数");
    }
  }
  if (auto it = j.find("拥有永久坐骑"); it != j.end()) {
    // Only JSON true or false passes; 1 or "true" counts as bad.
    if (it->is_boolean()) {
      d.拥有永久坐骑 = it->get<bool>();
    } else {
      bad("拥有永久坐骑");
    }
  }
  if (auto it = j.find("已完成新手引导"); it != j.end()) {
    if (it->is_boolean()) {
      d.已完成新手引导 = it->get<bool>();
    } else {
      bad("已完成新手引导");
    }
  }
  return d;
}
