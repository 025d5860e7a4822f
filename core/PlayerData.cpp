#include "core/PlayerData.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <tuple>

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
  out = std::move(list);
  return clean;
}

// Every stored field, once, in its stored order; its C++ type picks how it is written and
// read (a general as its integer, a list of generals, a 32-bit integer, a flag).
template <class T>
struct RecordField {
  const char* name;
  T PlayerData::*member;
};
// Spelled out: the web compiler does not deduce an aggregate's arguments by itself.
template <class T>
RecordField(const char*, T PlayerData::*) -> RecordField<T>;
#define RECORD_FIELD(name)   \
  RecordField {              \
#name, &PlayerData::name \
  }
const auto RECORD_FIELDS = std::tuple{RECORD_FIELD(上一关击败武将), RECORD_FIELD(已解锁武将列表),
                                      RECORD_FIELD(待解锁武将列表), RECORD_FIELD(坐骑视频观看次数),
                                      RECORD_FIELD(拥有永久坐骑),   RECORD_FIELD(已完成新手引导)};
#undef RECORD_FIELD

Json stored(武将 g) {
  return static_cast<int32_t>(g);
}
Json stored(const std::vector<武将>& list) {
  return generals(list);
}
Json stored(int v) {
  return v;
}
Json stored(bool v) {
  return v;
}

// Each reader takes the value when it is of the field's kind and says whether it was; a list
// keeps its valid entries either way.
bool read(const Json& j, 武将& out) {
  if (!isGeneral(j, true)) return false;
  out = static_cast<武将>(j.get<int32_t>());
  return true;
}
bool read(const Json& j, std::vector<武将>& out) {
  return readGenerals(j, out);
}
bool read(const Json& j, int& out) {
  if (!isInt32(j)) return false;
  out = j.get<int32_t>();
  return true;
}
bool read(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
}  // namespace

void PlayerData::Init() {
  已解锁武将列表.clear();
  已解锁武将列表.push_back(武将::张飞);
}

std::string PlayerData::toStoredText() const {
  Json j;
  std::apply([&](const auto&... f) { ((j[f.name] = stored(this->*f.member)), ...); },
             RECORD_FIELDS);
  return j.dump();
}

std::optional<PlayerData> PlayerData::fromStoredText(const std::string& text,
                                                     std::vector<std::string>* badFields) {
  Json j = Json::parse(std::string_view(text), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  PlayerData d;
  // Field by field, so that one damaged value costs that value and not the whole record.
  auto readField = [&](const auto& f) {
    auto it = j.find(f.name);
    if (it != j.end() && !read(*it, d.*f.member) && badFields) badFields->emplace_back(f.name);
  };
  std::apply([&](const auto&... f) { (readField(f), ...); }, RECORD_FIELDS);
  return d;
}
